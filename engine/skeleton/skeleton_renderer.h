#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SkeletonAnimation;
struct SkeletonData;

/// Cheap motions that stand in for the missing skeletal art.
enum class SkeletonMotion { Bob, Squash, Sway, Turn };

/// The motion an animation shows, picked by a stable hash of its name.
SkeletonMotion MotionFor(std::string_view animationName);

/// Draws the SkeletonAnimation of the same object as its placeholder picture (the data's
/// picture path through the Resources service, else a labelled stand-in named after the data)
/// at the data's size, the picture's bottom centre on the object; a current skin or track-0
/// animation that names a picture of its own is drawn with that one instead. Each playing track adds its
/// animation's small motion, in phase with the track time, so a person can see which
/// animation plays; a finished one-shot rests. Tinted by `color` times the first slot's
/// colour. Sorting and masks are the Renderer's, as for sprites.
class SkeletonRenderer : public Renderer {
public:
    SkeletonRenderer() = default;

    /// Multiplies the first slot's colour.
    Color color = Color::White();

    /// The picture's four corners (bottom-left, bottom-right, top-right, top-left) in the
    /// object's local space, with the motions of the current pose applied.
    void PosedCorners(Vec2 out[4]) const;
    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<SkeletonRenderer>(*this); }

private:
    const SkeletonAnimation* Skeleton() const;
    const Texture* PictureFor(const SkeletonData& data) const;

    // Resolved at the first draw of each data set (Submit is const).
    mutable std::weak_ptr<const SkeletonData> textureFor_;
    mutable std::shared_ptr<Texture> texture_;
    mutable std::string texturePath_;
};

}  // namespace engine
