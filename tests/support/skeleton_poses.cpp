/*
 * Loads skeleton data from the repository, checks that its names and pictures resolve, and freezes
 * one skeleton at chosen moments so that tests can measure it. A SkeletonPoser holds its own
 * engine with the animation's time scale at zero, so a pose changes through Pose and not through
 * passing frames. The slot, bone and bounds queries read whatever pose was set last, so Pose comes
 * first. Pixels need a successful EnableRendering as well; after that Frame steps the engine once
 * and reads the image back. The comparison functions reduce two quads or two images to a number or
 * a yes/no that a test can check.
 */
#include "tests/support/skeleton_poses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/support/offscreen.h"

namespace lumeko::testing {

namespace {
// EnableRendering sizes the image with this and PixelRect converts with it, so both must use the
// same scale: the default 6.4 x 3.6 view becomes 640 x 360 pixels.
constexpr float kPixelsPerUnit = 100;
const std::string kDataRoot = std::string(LUMEKO_SOURCE_DIR) + "/data";

// `picture` is relative to the data folder and carries no extension; either kind of file is
// enough.
bool PictureOnDisk(const std::string& picture) {
    for (const char* extension : {".svg", ".png"})
        if (std::filesystem::exists(kDataRoot + "/" + picture + extension))
            return true;
    return false;
}

// Every complaint becomes its own non-fatal failure and the data is returned even when null, so
// the constructor that calls this still gets to run.
std::shared_ptr<const engine::SkeletonData> LoadCleanly(const std::string& path) {
    std::vector<std::string> problems;
    auto data = LoadRepoSkeleton(path, &problems);
    EXPECT_NE(data, nullptr) << path;
    for (const std::string& problem : problems)
        ADD_FAILURE() << path << ": " << problem;
    return data;
}

// Visible at all: something drawn, not transparent, not scaled to nothing.
bool Shows(const engine::SkeletonPose& pose, int slot) {
    // The attachment test comes first: an empty slot is rejected before its corners are asked for.
    if (pose.slots[slot].attachment == nullptr || pose.slots[slot].color.a <= 0.01f)
        return false;
    engine::Vec2 c[4];
    pose.Corners(slot, c);
    // The cross product of the two edges that leave corner 0 is the quad's area, and the absolute
    // value keeps mirrored parts positive. A 0.02 x 0.02 part has area 0.0004 and shows; one
    // squashed to 0.005 x 0.01 has 0.00005 and does not.
    const float area =
        std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
    return area > 1e-4f;
}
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

void ExpectSkeletonHasNames(const engine::SkeletonData& data, const SkeletonNames& names) {
    for (const std::string& name : names.animations) {
        const engine::SkeletonData::Animation* animation = data.FindAnimation(name);
        EXPECT_NE(animation, nullptr) << "animation " << name;
        // EXPECT_NE lets the function run on after a failure, so the pointer needs its own guard
        // before the duration is read.
        if (animation != nullptr)
            EXPECT_GT(animation->duration, 0) << "animation " << name << " has no length to move in";
    }
    for (const std::string& name : names.skins)
        EXPECT_NE(data.FindSkin(name), nullptr) << "skin " << name;
    // FindSlot returns an index, so 0 is a valid slot and a negative value means unknown.
    for (const std::string& name : names.slots)
        EXPECT_GE(data.FindSlot(name), 0) << "slot " << name;
    // Only the shared attachment map is searched here; a name that exists solely among a skin's
    // own pictures counts as missing.
    for (const std::string& name : names.attachments)
        EXPECT_TRUE(data.attachments.contains(name)) << "attachment " << name;
}

// Works in two passes: first every picture, shared or owned by a skin, must be on disk; then every
// name in use is looked up once without a skin and once under each skin, because a name may
// resolve under one skin and not under another.
void ExpectEveryPartResolves(const engine::SkeletonData& data) {
    for (const auto& [name, attachment] : data.attachments)
        EXPECT_TRUE(PictureOnDisk(attachment.picture)) << name << ": " << attachment.picture;
    // The leading null stands for "no skin", so the loop below covers that case without separate
    // code.
    std::vector<const engine::SkeletonData::Skin*> skins = {nullptr};
    for (const engine::SkeletonData::Skin& skin : data.skins) {
        skins.push_back(&skin);
        for (const auto& [name, attachment] : skin.pictures)
            EXPECT_TRUE(PictureOnDisk(attachment.picture))
                << skin.name << ": " << name << ": " << attachment.picture;
    }
    for (const engine::SkeletonData::Skin* skin : skins) {
        SCOPED_TRACE(skin == nullptr ? "no skin" : "skin " + skin->name);
        // An empty name means the slot or key shows nothing on purpose, so it passes without a
        // lookup.
        auto resolves = [&](const std::string& name) {
            EXPECT_TRUE(name.empty() || data.FindAttachment(skin, name) != nullptr) << name;
        };
        for (const engine::SkeletonData::Slot& slot : data.slots)
            resolves(slot.attachment);
        if (skin != nullptr)
            for (const auto& override : skin->attachments)
                resolves(override.attachment);
        for (const engine::SkeletonData::Animation& animation : data.animations)
            for (const auto& timeline : animation.slots)
                for (const auto& key : timeline.attachment)
                    resolves(key.attachment);
    }
}

SkeletonPoser::SkeletonPoser(const std::string& repoPath) : SkeletonPoser(LoadCleanly(repoPath)) {}

SkeletonPoser::SkeletonPoser(std::shared_ptr<const engine::SkeletonData> data) {
    // The Resources service is set before the object and its components are created, so it is
    // there from their first use of the engine.
    engine_->SetService(std::make_unique<engine::Resources>(kDataRoot));
    engine::Object& object = engine_->CreateObject("skeleton");
    skeleton_ = &object.AddComponent<engine::SkeletonAnimation>(std::move(data));
    // Without this the engine step in Frame would move the animation on by a frame, and the image
    // would no longer show the requested second.
    skeleton_->SetTimeScale(0);
    renderer_ = &object.AddComponent<engine::SkeletonRenderer>();
}

SkeletonPoser::~SkeletonPoser() = default;

const engine::SkeletonData& SkeletonPoser::Data() const {
    return skeleton_->Data();
}

float SkeletonPoser::Duration(const std::string& animation) const {
    const engine::SkeletonData::Animation* found = Data().FindAnimation(animation);
    EXPECT_NE(found, nullptr) << "no animation \"" << animation << "\"";
    return found != nullptr ? found->duration : 0;
}

bool SkeletonPoser::Pose(const std::string& animation, float seconds, const std::string& skin) {
    // The skin goes first because it resets the slots to its set-up pose; set after the animation,
    // it would undo the attachments the animation had keyed.
    bool ok = skeleton_->SetSkin(skin);
    if (animation.empty()) {
        skeleton_->ClearTracks();
    } else {
        // Track 0 is played without looping, so a time past the end holds the last pose instead of
        // wrapping to the start. An unknown skin does not stop this step; both results are merged
        // into `ok`.
        engine::TrackEntry& entry = skeleton_->SetAnimation(0, animation, false);
        entry.SetTrackTime(seconds);
        ok = ok && entry.Valid();
    }
    EXPECT_TRUE(ok) << "no animation \"" << animation << "\" or skin \"" << skin << "\"";
    return ok;
}

engine::Rect SkeletonPoser::Bounds(const std::string& animation, float seconds, const std::string& skin) {
    Pose(animation, seconds, skin);
    return renderer_->WorldBounds();
}

std::vector<engine::Vec2> SkeletonPoser::SlotQuad(const std::string& slot) const {
    const int index = Data().FindSlot(slot);
    EXPECT_GE(index, 0) << "no slot \"" << slot << "\"";
    const engine::SkeletonPose& pose = skeleton_->CurrentPose();
    // An unknown slot and a slot that shows nothing both give an empty list, but only the unknown
    // one has recorded a failure.
    if (index < 0 || !Shows(pose, index))
        return {};
    engine::Vec2 corners[4];
    pose.Corners(index, corners);
    // The pointer pair selects the vector's range constructor, so the caller gets a copy of the
    // four corners that outlives the next Pose.
    return {corners, corners + 4};
}

engine::Rect SkeletonPoser::DrawnBounds(const std::vector<std::string>& slots) const {
    std::vector<std::string> all;
    for (const engine::SkeletonData::Slot& slot : Data().slots)
        all.push_back(slot.name);
    // The limits start inverted so that the first corner replaces both. Quads spanning (0, 0) to
    // (1, 1) and (2, -1) to (3, 0.5) end as (0, -1) to (3, 1). If no slot shows, lo.x stays above
    // hi.x and the result is the empty rectangle.
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const std::string& slot : slots.empty() ? all : slots)
        for (engine::Vec2 corner : SlotQuad(slot)) {
            lo = {std::min(lo.x, corner.x), std::min(lo.y, corner.y)};
            hi = {std::max(hi.x, corner.x), std::max(hi.y, corner.y)};
        }
    return lo.x <= hi.x ? engine::Rect::MinMax(lo, hi) : engine::Rect{};
}

engine::Vec2 SkeletonPoser::BonePosition(const std::string& bone) const {
    const std::optional<engine::Vec2> position = skeleton_->BoneWorldPosition(bone);
    EXPECT_TRUE(position.has_value()) << "no bone \"" << bone << "\"";
    return position.value_or(engine::Vec2{});
}

std::string SkeletonPoser::DrawnAttachment(const std::string& slot) const {
    const int index = Data().FindSlot(slot);
    EXPECT_GE(index, 0) << "no slot \"" << slot << "\"";
    if (index < 0)
        return "";
    // The name is recovered by address: the pose's pointer is compared with the entries of the
    // current skin and then of the shared map. Comparing contents could confuse two names with
    // equal data. A null pointer matches no entry and ends as "".
    const engine::SkeletonData::Attachment* drawn = skeleton_->CurrentPose().slots[index].attachment;
    if (const engine::SkeletonData::Skin* skin = Data().FindSkin(skeleton_->Skin()))
        for (const auto& [name, attachment] : skin->pictures)
            if (&attachment == drawn)
                return name;
    for (const auto& [name, attachment] : Data().attachments)
        if (&attachment == drawn)
            return name;
    return "";
}

bool SkeletonPoser::EnableRendering(std::string& why, engine::Rect view) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The system's GL and bus libraries keep allocations the leak checker reports as ours; the
    // sanitizer runs check the poses, the release runs what they draw.
    why = "no drawing under the sanitizers";
    return false;
#endif
#endif
    // Rounding rather than truncating keeps a product that lands just under a whole number, such
    // as 639.9999, from costing a pixel.
    const int width = static_cast<int>(std::lround(view.width * kPixelsPerUnit));
    const int height = static_cast<int>(std::lround(view.height * kPixelsPerUnit));
    render_ = InstallOffscreenRender(*engine_, why, width, height);
    if (render_ == nullptr)
        return false;
    view_ = view;
    engine::Object& eye = engine_->CreateObject("camera");
    eye.SetPosition({view.Center().x, view.Center().y, -10});
    camera_ = &eye.AddComponent<engine::Camera>();
    // The orthographic size is half the visible height: 1.8 for a 3.6 unit view, which makes the
    // view fill the image exactly.
    camera_->SetOrthographicSize(view.height * 0.5f);
    camera_->SetBackground(engine::ToColor(kBackground));
    return true;
}

engine::Image SkeletonPoser::Render(const std::string& animation, float seconds, const std::string& skin,
                                    const std::string& screenshot) {
    Pose(animation, seconds, skin);
    return Frame(screenshot);
}

engine::Image SkeletonPoser::Frame(const std::string& screenshot) {
    EXPECT_NE(render_, nullptr) << "EnableRendering first";
    if (render_ == nullptr)
        return {};
    // Pose only changes the skeleton's state; the image changes when the engine draws a frame, so
    // one step has to come before the read.
    engine_.Step();
    return ReadFrame(*render_, screenshot);
}

engine::Rect SkeletonPoser::PixelRect(engine::Rect world) const {
    const float left = (world.x - view_.x) * kPixelsPerUnit;
    // World y grows upwards and pixel rows grow downwards, so the top is measured from the view's
    // upper edge. In the default view, which ends at y = 3.0, the rectangle {-0.2, 1.0, 0.4, 0.5}
    // gives x 300, y 150 and 40 x 50 pixels. Rounding the size up leaves a thin rectangle at least
    // one pixel wide.
    const float top = (view_.YMax() - world.YMax()) * kPixelsPerUnit;
    return {std::floor(left), std::floor(top), std::ceil(world.width * kPixelsPerUnit),
            std::ceil(world.height * kPixelsPerUnit)};
}

int CountDifferingPixels(const engine::Image& a, const engine::Image& b, engine::Rect region, int tolerance) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    const int x0 = std::max(0, static_cast<int>(region.x)), y0 = std::max(0, static_cast<int>(region.y));
    // The size checks above do not stop the function, so the region is clipped to the smaller
    // image to keep both reads in range. A region wholly outside leaves the loops empty and counts
    // 0.
    const int x1 = std::min({a.width, b.width, static_cast<int>(region.XMax())});
    const int y1 = std::min({a.height, b.height, static_cast<int>(region.YMax())});
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Rgba8 p = a.At(x, y), q = b.At(x, y);
            // The largest channel difference decides, so a pixel counts once however many channels
            // changed. With tolerance 8 a difference of 8 is ignored and 9 counts.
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

// Two empty quads give 0, as nothing changed. A corner displaced by (0.3, 0.4) gives 0.5 if no
// other corner moved further.
float QuadGap(const std::vector<engine::Vec2>& a, const std::vector<engine::Vec2>& b) {
    if (a.empty() != b.empty())
        return 1;
    float gap = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        gap = std::max(gap, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
    return gap;
}

void ExpectSlotMoves(const SlotMotion& c) {
    SCOPED_TRACE(c.path + " " + c.animationA + " / " + c.animationB + " " + c.slot);
    SkeletonPoser skeleton(c.path);
    ASSERT_TRUE(skeleton.Pose(c.animationA, c.timeA));
    const auto a = skeleton.SlotQuad(c.slot);
    ASSERT_TRUE(skeleton.Pose(c.animationB, c.timeB));
    const auto b = skeleton.SlotQuad(c.slot);
    // A slot that appears or vanishes passes too, since QuadGap then returns 1. A slot hidden at
    // both moments has gap 0 and fails.
    EXPECT_GT(QuadGap(a, b), 0.02f);
}

void ExpectSkeletonFile(const std::string& path, const SkeletonNames& uses, bool withParts) {
    SCOPED_TRACE(path);
    std::vector<std::string> problems;
    const auto data = LoadRepoSkeleton(path, &problems);
    ASSERT_NE(data, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    if (withParts)
        EXPECT_TRUE(data->HasParts());
    ExpectSkeletonHasNames(*data, uses);
    ExpectEveryPartResolves(*data);
}

}  // namespace lumeko::testing
