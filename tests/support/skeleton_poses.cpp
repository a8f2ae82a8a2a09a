#include "tests/support/skeleton_poses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/support/offscreen.h"

namespace lumeko::testing {

namespace {
constexpr float kPixelsPerUnit = 100;
const std::string kDataRoot = std::string(LUMEKO_SOURCE_DIR) + "/data";
}  // namespace

std::shared_ptr<const engine::SkeletonData> LoadRepoSkeleton(const std::string& path,
                                                             std::vector<std::string>* problems) {
    std::ifstream file(kDataRoot + "/" + path + (path.ends_with(".json") ? "" : ".json"));
    if (!file) {
        if (problems != nullptr)
            problems->push_back("no file data/" + path + ".json");
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    return engine::ParseSkeletonData(text.str(), problems);
}

SkeletonPoser::SkeletonPoser(std::shared_ptr<const engine::SkeletonData> data) {
    engine_->SetService(std::make_unique<engine::Resources>(kDataRoot));
    engine::Object& object = engine_->CreateObject("skeleton");
    skeleton_ = &object.AddComponent<engine::SkeletonAnimation>(std::move(data));
    skeleton_->SetTimeScale(0);
    renderer_ = &object.AddComponent<engine::SkeletonRenderer>();
}

SkeletonPoser::~SkeletonPoser() = default;

bool SkeletonPoser::Pose(const std::string& animation, float seconds, const std::string& skin) {
    bool ok = skeleton_->SetSkin(skin);
    if (animation.empty()) {
        skeleton_->ClearTracks();
        return ok;
    }
    engine::TrackEntry& entry = skeleton_->SetAnimation(0, animation, false);
    entry.SetTrackTime(seconds);
    return ok && entry.Valid();
}

engine::Rect SkeletonPoser::Bounds(const std::string& animation, float seconds, const std::string& skin) {
    EXPECT_TRUE(Pose(animation, seconds, skin))
        << "no animation \"" << animation << "\" or skin \"" << skin << "\"";
    return renderer_->WorldBounds();
}

bool SkeletonPoser::EnableRendering(std::string& why, engine::Rect view) {
    const int width = static_cast<int>(std::lround(view.width * kPixelsPerUnit));
    const int height = static_cast<int>(std::lround(view.height * kPixelsPerUnit));
    render_ = InstallOffscreenRender(*engine_, why, width, height);
    if (render_ == nullptr)
        return false;
    view_ = view;
    engine::Object& eye = engine_->CreateObject("camera");
    eye.SetPosition({view.Center().x, view.Center().y, -10});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->SetOrthographicSize(view.height * 0.5f);
    camera_->SetBackground(engine::ToColor(kBackground));
    return true;
}

engine::Image SkeletonPoser::Render(const std::string& animation, float seconds, const std::string& skin) {
    engine::Image frame;
    EXPECT_NE(render_, nullptr) << "EnableRendering first";
    if (render_ == nullptr)
        return frame;
    EXPECT_TRUE(Pose(animation, seconds, skin))
        << "no animation \"" << animation << "\" or skin \"" << skin << "\"";
    engine_.Step();
    EXPECT_TRUE(render_->ReadPixels(frame));
    return frame;
}

engine::Rect SkeletonPoser::PixelRect(engine::Rect world) const {
    const float left = (world.x - view_.x) * kPixelsPerUnit;
    const float top = (view_.YMax() - world.YMax()) * kPixelsPerUnit;
    return {std::floor(left), std::floor(top), std::ceil(world.width * kPixelsPerUnit),
            std::ceil(world.height * kPixelsPerUnit)};
}

int CountDifferingPixels(const engine::Image& a, const engine::Image& b, engine::Rect region, int tolerance) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    const int x0 = std::max(0, static_cast<int>(region.x)), y0 = std::max(0, static_cast<int>(region.y));
    const int x1 = std::min({a.width, b.width, static_cast<int>(region.XMax())});
    const int y1 = std::min({a.height, b.height, static_cast<int>(region.YMax())});
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
            const int d = std::max(
                {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            count += d > tolerance ? 1 : 0;
        }
    return count;
}

bool PixelsDiffer(const engine::Image& a, const engine::Image& b, engine::Rect region, int atLeast,
                  int tolerance) {
    return CountDifferingPixels(a, b, region, tolerance) >= atLeast;
}

}  // namespace lumeko::testing
