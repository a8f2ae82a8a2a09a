#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/texture.h"

namespace engine {

/// Border widths in pixels for 9-slice drawing.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A region of a shared texture drawn as a picture: a rectangle in pixels (x, y = top-left
/// corner, row 0 at the top), a pivot (normalised, (0, 0) = bottom-left, (0.5, 0.5) = centre)
/// and pixels per unit (100 pixels = 1 world unit by default). A cheap value: copies share
/// the texture.
class Sprite {
public:
    Sprite() = default;
    /// The rectangle is clipped to the texture.
    Sprite(std::shared_ptr<Texture> texture, Rect rectPx, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
           SpriteBorder border = {});
    /// The whole texture, centre pivot.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

    bool Valid() const { return texture_ != nullptr; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Rect RectPx() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder Border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }

    /// Size in world units (unscaled).
    Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    /// Rectangle in the owner's local space, placed by the pivot.
    Rect LocalBounds() const;
    /// Texture coordinates of the region: (u0, v0) top-left, (u1, v1) bottom-right; v = 0 is row 0.
    Rect UvRect() const;

    bool operator==(const Sprite&) const = default;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
};

}  // namespace engine
