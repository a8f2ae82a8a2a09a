/*
 * Describes a region of a shared texture and converts it to local units for placement and to 0..1
 * coordinates for sampling.
 */
#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

// A pixelsPerUnit that is zero or negative becomes 100, so later divisions by it hold.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rectPx, Vec2 pivot, float pixelsPerUnit, SpriteBorder border)
    : texture_(std::move(texture)), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f),
      border_(border) {
    if (texture_) {
        const float w = static_cast<float>(texture_->Width());
        const float h = static_cast<float>(texture_->Height());
        const float x0 = std::clamp(rectPx.x, 0.0f, w);
        const float y0 = std::clamp(rectPx.y, 0.0f, h);
        // The far edge is clamped from x0 up, so the size is never negative: x 50 and width 30 on
        // a 64-pixel texture keep 50..64.
        rect_ = Rect::MinMax({x0, y0}, {std::clamp(rectPx.XMax(), x0, w), std::clamp(rectPx.YMax(), y0, h)});
    }
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return {};
    // Measured before the pointer is moved away below.
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Sprite(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::LocalBounds() const {
    const Vec2 size = Size();
    // The pivot lands on the local origin: pivot 0.5 and width 2 start at -1.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    // Clipped again here: the texture's picture may have been replaced by a smaller one.
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    const float x0 = std::min(rect_.x, w), y0 = std::min(rect_.y, h);
    const float x1 = std::min(rect_.XMax(), w), y1 = std::min(rect_.YMax(), h);
    return {x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h};
}

}  // namespace engine
