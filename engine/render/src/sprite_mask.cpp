/*
 * Gives a mask its world bounds and its shape quad, both from the sprite when it is valid and
 * otherwise from a plain rectangle, so culling and drawing agree on the area.
 */
#include "engine/render/sprite_mask.h"

#include "engine/core/object.h"
#include "engine/render/src/geometry.h"

namespace engine {
namespace {

// Centred on the object's origin, as there is no sprite pivot to follow.
Rect RectShape(Vec2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

}  // namespace

Rect SpriteMask::WorldBounds() const {
    const Rect local = sprite_.Valid() ? sprite_.LocalBounds() : RectShape(rectSize_);
    return detail::TransformBounds(Owner().LocalToWorld(), local);
}

void SpriteMask::SubmitShape(DrawList& list) const {
    const Mat4 toWorld = Owner().LocalToWorld();
    if (sprite_.Valid()) {
        detail::EmitQuad(list, sprite_.GetTexture().get(), toWorld, sprite_.LocalBounds(), sprite_.UvRect(),
                         {255, 255, 255, 255});
    } else {
        detail::EmitQuad(list, nullptr, toWorld, RectShape(rectSize_), {0, 0, 1, 1}, {255, 255, 255, 255});
    }
}

}  // namespace engine
