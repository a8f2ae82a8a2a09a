/*
 * Turns a sprite into quads in one of three ways: one quad, a 3 by 3 grid with fixed borders, or
 * repeated tiles. LocalBounds sets the area for both culling and drawing, and flipping is applied
 * on top: WorldBounds mirrors the rectangle itself, while Submit hands the flip to EmitQuad.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/src/geometry.h"

namespace engine {
namespace {

constexpr int kMaxTiles = 4096;  // a huge size over a tiny sprite must not stall the frame

// One axis of a 9-slice: positions and texture coordinates of the four cut lines.
struct Cuts {
    float pos[4];
    float tex[4];
};

Cuts SliceAxis(float origin, float size, float lowBorder, float highBorder, float t0, float t1, float texPerUnit) {
    float lo = lowBorder, hi = highBorder;
    if (lo + hi > size && lo + hi > 0) {
        const float k = size / (lo + hi);
        lo *= k;
        hi *= k;
    }
    // Texture coordinates may run downward, as v does here, so border offsets follow the direction
    // from t0 to t1.
    const float dir = t1 >= t0 ? 1.0f : -1.0f;
    return {{origin, origin + lo, origin + size - hi, origin + size},
            {t0, t0 + dir * lowBorder * texPerUnit, t1 - dir * highBorder * texPerUnit, t1}};
}

}  // namespace

Rect SpriteRenderer::LocalBounds() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_.LocalBounds();
    const Vec2 pivot = sprite_.Pivot();
    return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y};
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite_.Valid()) return {};
    Rect local = LocalBounds();
    // Mirrors about the pivot at 0: a span of -1..3 becomes -3..1, whose left edge is the old
    // right edge negated.
    if (flipX_) local.x = -local.XMax();
    if (flipY_) local.y = -local.YMax();
    return detail::TransformBounds(Owner().LocalToWorld(), local);
}

void SpriteRenderer::Submit(DrawList& list) const {
    if (!sprite_.Valid() || color_.a <= 0) return;
    const Texture* texture = sprite_.GetTexture().get();
    const Mat4 toWorld = Owner().LocalToWorld();
    const Rgba8 color = ToRgba8(color_);
    const Rect uv = sprite_.UvRect();
    const Rect local = LocalBounds();
    const detail::Flip flip{flipX_, flipY_};

    switch (drawMode_) {
    case SpriteDrawMode::Simple:
        detail::EmitQuad(list, texture, toWorld, local, uv, color, flip);
        return;
    case SpriteDrawMode::Sliced: {
        const SpriteBorder b = sprite_.Border();
        const float ppu = sprite_.PixelsPerUnit();
        // Texture fraction per local unit: 100 pixels per unit on a 200-pixel texture gives 0.5.
        const float du = 1.0f / (static_cast<float>(texture->Width()) * (1.0f / ppu));
        const float dv = 1.0f / (static_cast<float>(texture->Height()) * (1.0f / ppu));
        // Rows run bottom to top in world space, so v runs from the region's bottom edge up.
        const Cuts cx = SliceAxis(local.x, local.width, b.left / ppu, b.right / ppu, uv.x, uv.XMax(), du);
        const Cuts cy = SliceAxis(local.y, local.height, b.bottom / ppu, b.top / ppu, uv.YMax(), uv.y, dv);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const Rect cell = Rect::MinMax({cx.pos[i], cy.pos[j]}, {cx.pos[i + 1], cy.pos[j + 1]});
                // A zero border or a squeezed-out middle leaves cells with no area.
                if (cell.width <= 0 || cell.height <= 0) continue;
                // v falls as the row index rises, so the cell's top cut, j + 1, holds the smaller
                // v and becomes the origin.
                const Rect cellUv{cx.tex[i], cy.tex[j + 1], cx.tex[i + 1] - cx.tex[i], cy.tex[j] - cy.tex[j + 1]};
                detail::EmitQuad(list, texture, toWorld, cell, cellUv, color, flip);
            }
        }
        return;
    }
    case SpriteDrawMode::Tiled: {
        const Vec2 tile = sprite_.Size();
        if (tile.x <= 0 || tile.y <= 0 || local.width <= 0 || local.height <= 0) return;
        // Rounds up so a partial tile fills the rest: width 2.5 over tile 1 gives 3. The small
        // subtraction stops rounding noise such as 3.00001 from adding a sliver tile.
        const int nx = static_cast<int>(std::ceil(local.width / tile.x - 1e-4f));
        const int ny = static_cast<int>(std::ceil(local.height / tile.y - 1e-4f));
        // Multiplied in 64 bits so large counts cannot overflow; above the limit nothing is drawn.
        if (static_cast<long long>(nx) * ny > kMaxTiles) return;
        for (int j = 0; j < ny; ++j) {
            // The last row takes what is left of the height, and the last column likewise of the
            // width.
            const float h = std::min(tile.y, local.height - j * tile.y);
            for (int i = 0; i < nx; ++i) {
                const float w = std::min(tile.x, local.width - i * tile.x);
                const Rect cell{local.x + i * tile.x, local.y + j * tile.y, w, h};
                // A cut tile keeps the sprite's bottom-left part.
                const float fw = w / tile.x, fh = h / tile.y;
                // v starts above the bottom edge by the kept part: with fh = 0.5 it covers the
                // lower half of the region.
                const Rect cellUv{uv.x, uv.YMax() - uv.height * fh, uv.width * fw, uv.height * fh};
                detail::EmitQuad(list, texture, toWorld, cell, cellUv, color, flip);
            }
        }
        return;
    }
    }
}

}  // namespace engine
