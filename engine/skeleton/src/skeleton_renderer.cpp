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

PictureSize PixelSize(Vec2 size) {
    return {std::max(1, static_cast<int>(std::lround(size.x * kPixelsPerUnit))),
            std::max(1, static_cast<int>(std::lround(size.y * kPixelsPerUnit)))};
}

// Pictures are shared by every skeleton drawing the same path at the same pixel size.
// Without Resources (or for a generated stand-in) the picture is the placeholder.
std::shared_ptr<Texture> SharedTexture(Resources* resources, const std::string& path, PictureSize px) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    const std::string key = path + '@' + std::to_string(px.width) + 'x' + std::to_string(px.height) +
                            (resources != nullptr ? "" : "@generated");
    if (auto alive = cache[key].lock())
        return alive;
    auto texture =
        Texture::Create(resources != nullptr ? *resources->Picture(path, px) : PlaceholderPicture(path, px));
    cache[key] = texture;
    return texture;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

const SkeletonAnimation* SkeletonRenderer::Skeleton() const {
    return Owner().GetComponent<SkeletonAnimation>();
}

const Texture* SkeletonRenderer::LegacyPicture(const SkeletonAnimation& skeleton) const {
    const SkeletonData& data = skeleton.Data();
    // The track-0 animation's picture, else the skin's, else the data's.
    const std::string* picture = &data.picturePath;
    if (const SkeletonData::Skin* skin = data.FindSkin(skeleton.Skin()); skin && !skin->picturePath.empty())
        picture = &skin->picturePath;
    if (const SkeletonData::Animation* animation = data.FindAnimation(skeleton.CurrentAnimationName(0));
        animation && !animation->picturePath.empty())
        picture = &animation->picturePath;
    if (legacyTexture_ != nullptr && texturesFor_ == skeleton.DataPtr() && legacyPath_ == *picture)
        return legacyTexture_.get();
    const std::string path = picture->empty() ? "skeletons/" + data.name : *picture;
    legacyTexture_ = SharedTexture(picture->empty() ? nullptr : GetEngine().FindService<Resources>(), path,
                                   PixelSize(data.size));
    legacyPath_ = *picture;
    return legacyTexture_.get();
}

const Texture* SkeletonRenderer::AttachmentPicture(const SkeletonData::Attachment& attachment) const {
    std::shared_ptr<Texture>& texture = textures_[&attachment];
    if (texture == nullptr)
        texture = SharedTexture(GetEngine().FindService<Resources>(), attachment.picture,
                                PixelSize(attachment.size));
    return texture.get();
}

template <typename Quad>
void SkeletonRenderer::ForEachQuad(const SkeletonAnimation& skeleton, Quad&& quad) const {
    if (texturesFor_ != skeleton.DataPtr()) {
        // Attachments are known by address, which only holds within one data set.
        textures_.clear();
        legacyTexture_.reset();
        texturesFor_ = skeleton.DataPtr();
    }
    const SkeletonPose& pose = skeleton.CurrentPose();
    const SkeletonData& data = skeleton.Data();
    Vec2 corners[4];
    if (!data.HasParts()) {
        const Color tint = pose.slots.empty() ? color : Times(color, pose.slots[0].color);
        if (tint.a <= 0)
            return;
        const Vec2 size = data.size;
        corners[0] = {-size.x * 0.5f, 0};
        corners[1] = {size.x * 0.5f, 0};
        corners[2] = {size.x * 0.5f, size.y};
        corners[3] = {-size.x * 0.5f, size.y};
        quad([&] { return LegacyPicture(skeleton); }, corners, tint);
        return;
    }
    for (size_t i = 0; i < pose.slots.size(); ++i) {
        const SkeletonPose::Slot& slot = pose.slots[i];
        const Color tint = Times(color, slot.color);
        if (slot.attachment == nullptr || tint.a <= 0)
            continue;
        pose.Corners(static_cast<int>(i), corners);
        quad([&] { return AttachmentPicture(*slot.attachment); }, corners, tint);
    }
}

Rect SkeletonRenderer::WorldBounds() const {
    const SkeletonAnimation* skeleton = Skeleton();
    const Mat4 toWorld = Owner().LocalToWorld();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    if (skeleton != nullptr) {
        ForEachQuad(*skeleton, [&](auto&&, const Vec2 corners[4], Color) {
            for (int i = 0; i < 4; ++i) {
                const Vec2 w = toWorld.MultiplyPoint(Vec3(corners[i])).XY();
                lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
                hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
            }
        });
    }
    if (lo.x > hi.x) {
        const Vec2 at = toWorld.MultiplyPoint({}).XY();
        return {at.x, at.y, 0, 0};
    }
    return Rect::MinMax(lo, hi);
}

void SkeletonRenderer::Submit(DrawList& list) const {
    const SkeletonAnimation* skeleton = Skeleton();
    if (skeleton == nullptr)
        return;
    const Mat4 toWorld = Owner().LocalToWorld();
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // v = 0 is the picture's top row
    ForEachQuad(*skeleton, [&](auto&& texture, const Vec2 corners[4], Color tint) {
        const Rgba8 rgba = ToRgba8(tint);
        Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {toWorld.MultiplyPoint(Vec3(corners[i])).XY(), kUv[i], rgba};
        list.AddQuad(texture(), v[0], v[1], v[2], v[3]);
    });
}

}  // namespace engine
