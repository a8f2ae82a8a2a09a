#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"
#include "engine/render/sprite.h"

namespace engine {

/// A stencil shape in world space: where its sprite's alpha is above the cutoff (or, without a
/// sprite, inside a rectangle of RectSize() centred on the object), renderers with
/// VisibleInsideMask show and renderers with VisibleOutsideMask are hidden. Follows its
/// object's transform, so moving or scaling the object moves the hole. Every enabled mask seen
/// by a camera applies to every masked renderer of that camera.
class SpriteMask : public Component {
public:
    SpriteMask() = default;
    explicit SpriteMask(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    /// Texels with alpha above this count as inside (default 0.5).
    float AlphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float cutoff) { alphaCutoff_ = cutoff; }
    /// Size in local units of the rectangle used when there is no valid sprite.
    Vec2 RectSize() const { return rectSize_; }
    void SetRectSize(Vec2 size) { rectSize_ = size; }

    Rect WorldBounds() const;
    /// Appends the shape (for the render system's stencil pass).
    void SubmitShape(DrawList& list) const;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<SpriteMask>(*this); }

private:
    Sprite sprite_;
    float alphaCutoff_ = 0.5f;
    Vec2 rectSize_{1, 1};
};

}  // namespace engine
