/*
 * Keeps a rasterised picture of the text in step with its settings and draws it as a quad. Setters
 * that affect the picture mark it dirty; Layout, GetTexture and LocalBounds call Refresh, which
 * lays out and rasterises once for however many changes came before. World bounds, link lookup and
 * drawing all start from LocalBounds, so they work on the current layout. Pivot and tint are
 * applied after the cache and never dirty it.
 */
#include "engine/text/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/text/font_library.h"
#include "engine/text/text_raster.h"

namespace engine {

// The caches are left at their defaults: dirty_ starts true and texture_ null, so the copy builds
// its own picture on first use.
TextRenderer::TextRenderer(const TextRenderer& other)
    : Renderer(other),
      text_(other.text_),
      style_(other.style_),
      size_(other.size_),
      pixelsPerUnit_(other.pixelsPerUnit_),
      pivot_(other.pivot_),
      tint_(other.tint_) {}

void TextRenderer::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextRenderer::SetStyle(TextStyle style) {
    if (style == style_) return;
    style_ = std::move(style);
    dirty_ = true;
}

void TextRenderer::SetSize(Vec2 size) {
    // Clamped before comparing, so setting -3 on an axis that is already 0 causes no rebuild.
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (size == size_) return;
    size_ = size;
    dirty_ = true;
}

void TextRenderer::SetPixelsPerUnit(float pixelsPerUnit) {
    // Written as a negated test so that NaN is refused too.
    if (!(pixelsPerUnit > 0) || pixelsPerUnit == pixelsPerUnit_) return;
    pixelsPerUnit_ = pixelsPerUnit;
    dirty_ = true;
}

void TextRenderer::Refresh() const {
    if (!dirty_) return;
    dirty_ = false;
    const int widthPx = static_cast<int>(std::lround(size_.x * pixelsPerUnit_));
    const int heightPx = static_cast<int>(std::lround(size_.y * pixelsPerUnit_));
    layout_ = LayoutText(FontLibrary::Of(GetEngine()), text_, style_, widthPx, heightPx);
    Image image = RenderText(layout_);
    ++rasterCount_;
    if (image.Empty()) {
        texture_.reset();
    } else if (texture_) {
        // The same Texture object takes the new picture, so pointers handed out earlier keep
        // following this text.
        texture_->SetImage(std::move(image));
    } else {
        texture_ = Texture::Create(std::move(image));
    }
}

const TextLayout& TextRenderer::Layout() const {
    Refresh();
    return layout_;
}

const std::shared_ptr<Texture>& TextRenderer::GetTexture() const {
    Refresh();
    return texture_;
}

Rect TextRenderer::LocalBounds() const {
    Refresh();
    // Taken from the layout, not size_, because a zero axis gets its extent from the content. 400
    // x 100 px at 100 pixels per unit with a centred pivot gives a 4 x 1 rectangle starting at
    // (-2, -0.5).
    const float width = static_cast<float>(layout_.width) / pixelsPerUnit_;
    const float height = static_cast<float>(layout_.height) / pixelsPerUnit_;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

Rect TextRenderer::WorldBounds() const {
    const Rect local = LocalBounds();
    const Mat4 toWorld = Owner().LocalToWorld();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Under rotation any corner can be the extreme one, so all four are transformed.
    for (Vec2 corner : {local.Min(), local.Max(), Vec2{local.x, local.YMax()}, Vec2{local.XMax(), local.y}}) {
        const Vec3 p = toWorld.MultiplyPoint(Vec3(corner));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

std::string_view TextRenderer::LinkAtWorld(Vec3 world) const {
    const Rect local = LocalBounds();
    const Vec3 p = Owner().InverseTransformPoint(world);
    // Layout pixels run from the rectangle's top-left corner, y down.
    return layout_.LinkAt((p.x - local.x) * pixelsPerUnit_, (local.YMax() - p.y) * pixelsPerUnit_);
}

void TextRenderer::Submit(DrawList& list) const {
    // Has to precede the texture test: this call is what refreshes texture_.
    const Rect local = LocalBounds();
    if (!texture_ || tint_.a <= 0) return;
    const Mat4 toWorld = Owner().LocalToWorld();
    const Rgba8 color = ToRgba8(tint_);
    auto corner = [&](float x, float y, float u, float v) {
        return Vertex{toWorld.MultiplyPoint(Vec3(x, y)).XY(), {u, v}, color};
    };
    // Texture row 0 is the top of the text, so the top edge takes v = 0.
    list.AddQuad(texture_.get(), corner(local.x, local.YMax(), 0, 0), corner(local.XMax(), local.YMax(), 1, 0),
                 corner(local.XMax(), local.y, 1, 1), corner(local.x, local.y, 0, 1));
}

}  // namespace engine
