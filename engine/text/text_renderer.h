#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace engine {

/// Draws text laid out in a rectangle as one textured quad at its object's transform. The text
/// is laid out and rasterised again only when the text, style, size or pixel density changes;
/// the tint does not. Fonts come from the engine's FontLibrary.
class TextRenderer : public Renderer {
public:
    TextRenderer() = default;
    explicit TextRenderer(std::string text, TextStyle style = {}) : text_(std::move(text)), style_(std::move(style)) {}
    /// Copies the settings; the copy rasterises into its own texture.
    TextRenderer(const TextRenderer& other);
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// UTF-8, rich-text tags as the style allows; Arabic already shaped (see ShapeArabic).
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const TextStyle& Style() const { return style_; }
    void SetStyle(TextStyle style);
    /// Rectangle in world units before the object's scale; a zero axis sizes to the text
    /// (a zero width also stops wrapping).
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    /// Texture pixels per world unit (the font's px sizes are texture pixels).
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    /// Non-positive values are refused.
    void SetPixelsPerUnit(float pixelsPerUnit);
    /// Point of the rectangle at the object's position, (0, 0) bottom-left to (1, 1) top-right.
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    /// Multiplies the text's colours when drawn (fades without rasterising).
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    /// The current layout in texture pixels, brought up to date first.
    const TextLayout& Layout() const;
    /// The texture drawn (brought up to date); null while there is nothing to draw.
    const std::shared_ptr<Texture>& GetTexture() const;
    /// The link under a world point, or empty.
    std::string_view LinkAtWorld(Vec3 world) const;
    /// How often the text was rasterised, for tests and statistics.
    int RasterCount() const { return rasterCount_; }

    /// The drawn rectangle in local space (pivot applied).
    Rect LocalBounds() const;
    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<TextRenderer>(*this); }

private:
    void Refresh() const;

    std::string text_;
    TextStyle style_;
    Vec2 size_{4, 1};
    float pixelsPerUnit_ = 100;
    Vec2 pivot_{0.5f, 0.5f};
    Color tint_ = Color::White();

    // The layout and picture are caches of the settings above, rebuilt on demand from the
    // const draw path.
    mutable bool dirty_ = true;
    mutable TextLayout layout_;
    mutable std::shared_ptr<Texture> texture_;
    mutable int rasterCount_ = 0;
};

}  // namespace engine
