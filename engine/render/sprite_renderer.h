#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  ///< the sprite at its own size
    Sliced,  ///< 9-slice: borders keep their size, the middle stretches to Size()
    Tiled,   ///< the sprite repeated at its own size over Size(), cut at the far edges
};

/// Draws a sprite at its object's transform, tinted by a colour, optionally flipped.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

    /// An invalid sprite draws nothing.
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// World-unit size for Sliced and Tiled (before the object's scale); Simple ignores it.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    /// The drawn rectangle in local space (pivot applied).
    Rect LocalBounds() const;
    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<SpriteRenderer>(*this); }

private:
    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace engine
