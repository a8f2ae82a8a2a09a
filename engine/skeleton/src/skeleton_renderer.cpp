#include "engine/skeleton/skeleton_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/assets/placeholder.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

namespace {

constexpr float kPixelsPerUnit = 100;
constexpr float kBobHeight = 0.04f;  // of the picture's height
constexpr float kSquash = 0.06f;
constexpr float kSwayWidth = 0.06f;  // of the picture's width, at the top
constexpr float kTurnDegrees = 6;
constexpr float kCycleSeconds = 0.6f;  // about how long one wobble takes

// Pictures are shared by every skeleton drawing the same path at the same size.
std::shared_ptr<Texture> SharedTexture(const std::string& key, const std::function<Image()>& make) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto alive = cache[key].lock()) return alive;
    auto texture = Texture::Create(make());
    cache[key] = texture;
    return texture;
}

void Pose(SkeletonMotion motion, float s, Vec2 size, Vec2 corners[4]) {
    for (int i = 0; i < 4; ++i) {
        Vec2& c = corners[i];
        switch (motion) {
            case SkeletonMotion::Bob:
                c.y += kBobHeight * size.y * s;
                break;
            case SkeletonMotion::Squash:
                c = {c.x * (1 + kSquash * s), c.y * (1 - kSquash * s)};
                break;
            case SkeletonMotion::Sway:
                c.x += kSwayWidth * size.x * s * (size.y > 0 ? c.y / size.y : 0);
                break;
            case SkeletonMotion::Turn: {
                const float a = kTurnDegrees * s * kDegToRad;
                c = {c.x * std::cos(a) - c.y * std::sin(a), c.x * std::sin(a) + c.y * std::cos(a)};
                break;
            }
        }
    }
}

}  // namespace

SkeletonMotion MotionFor(std::string_view animationName) {
    uint32_t hash = 2166136261u;  // FNV-1a: stable across runs and platforms
    for (char ch : animationName) hash = (hash ^ static_cast<uint8_t>(ch)) * 16777619u;
    return static_cast<SkeletonMotion>(hash % 4);
}

const SkeletonAnimation* SkeletonRenderer::Skeleton() const { return Owner().GetComponent<SkeletonAnimation>(); }

void SkeletonRenderer::PosedCorners(Vec2 out[4]) const {
    const SkeletonAnimation* skeleton = Skeleton();
    const Vec2 size = skeleton != nullptr ? skeleton->Data().size : Vec2{1, 1};
    out[0] = {-size.x * 0.5f, 0};
    out[1] = {size.x * 0.5f, 0};
    out[2] = {size.x * 0.5f, size.y};
    out[3] = {-size.x * 0.5f, size.y};
    if (skeleton == nullptr) return;
    for (int track = 0; track < SkeletonAnimation::kMaxTracks; ++track) {
        const TrackEntry* entry = skeleton->GetCurrent(track);
        if (entry == nullptr || entry->Duration() <= 0) continue;
        // Whole wobbles per pass, so a loop joins up and a finished one-shot is at rest.
        const float cycles = std::max(1.0f, std::round(entry->Duration() / kCycleSeconds));
        const float turns = std::fmod(cycles * entry->AnimationTime() / entry->Duration(), 1.0f);
        Pose(MotionFor(entry->AnimationName()), std::sin(2 * kPi * turns), size, out);
    }
}

Rect SkeletonRenderer::WorldBounds() const {
    Vec2 corners[4];
    PosedCorners(corners);
    const Mat4 toWorld = Owner().LocalToWorld();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2& c : corners) {
        const Vec3 w = toWorld.MultiplyPoint(Vec3(c));
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Rect::MinMax(lo, hi);
}

const Texture* SkeletonRenderer::PictureFor(const SkeletonData& data) const {
    const SkeletonAnimation* skeleton = Skeleton();
    // The current animation's picture, else the skin's, else the data's.
    std::string picture = data.picturePath;
    if (const SkeletonData::Skin* skin = data.FindSkin(skeleton->Skin()); skin && !skin->picturePath.empty())
        picture = skin->picturePath;
    if (const SkeletonData::Animation* animation = data.FindAnimation(skeleton->CurrentAnimationName(0));
        animation && !animation->picturePath.empty())
        picture = animation->picturePath;
    if (texture_ != nullptr && textureFor_.lock() == skeleton->DataPtr() && texturePath_ == picture)
        return texture_.get();
    const PictureSize px{std::max(1, static_cast<int>(std::lround(data.size.x * kPixelsPerUnit))),
                         std::max(1, static_cast<int>(std::lround(data.size.y * kPixelsPerUnit)))};
    Resources* resources = GetEngine().FindService<Resources>();
    const std::string path = picture.empty() ? "skeletons/" + data.name : picture;
    const std::string key = path + '@' + std::to_string(px.width) + 'x' + std::to_string(px.height);
    if (resources != nullptr && !picture.empty()) {
        texture_ = SharedTexture(key, [&] { return *resources->Picture(path, px); });
    } else {
        texture_ = SharedTexture(key, [&] { return PlaceholderPicture(path, px); });
    }
    textureFor_ = skeleton->DataPtr();
    texturePath_ = picture;
    return texture_.get();
}

void SkeletonRenderer::Submit(DrawList& list) const {
    const SkeletonAnimation* skeleton = Skeleton();
    if (skeleton == nullptr) return;
    Color tint = color;
    if (skeleton->SlotCount() > 0) {
        const Color slot = skeleton->SlotColorAt(0);
        tint = {tint.r * slot.r, tint.g * slot.g, tint.b * slot.b, tint.a * slot.a};
    }
    if (tint.a <= 0) return;
    const Texture* texture = PictureFor(skeleton->Data());
    Vec2 corners[4];
    PosedCorners(corners);
    const Mat4 toWorld = Owner().LocalToWorld();
    const Rgba8 rgba = ToRgba8(tint);
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // v = 0 is the picture's top row
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {toWorld.MultiplyPoint(Vec3(corners[i])).XY(), kUv[i], rgba};
    list.AddQuad(texture, v[0], v[1], v[2], v[3]);
}

}  // namespace engine
