#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything a canvas draws. Fills its element's rectangle; tinted by its colour, a
/// state tint (set by selectables) and the canvas groups above; clipped by the rect masks
/// above. Only graphics with RaycastTarget on take pointer hits.
class Graphic : public Renderer {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    /// Multiplies the colour; owned by the selectable that drives this graphic.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* Rect() const;
    Canvas* GetCanvas() const;
    /// Colour with state tint and canvas-group alpha applied.
    Color DrawColor() const;
    /// Whether a world point hits this graphic (inside its rectangle and the masks above).
    virtual bool HitsWorld(Vec3 world) const;

    engine::Rect WorldBounds() const override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    /// Adds a local-space quad (corners by local rectangle, uv rectangle (u0, v0) top-left) clipped
    /// to the masks above.
    void AddLocalQuad(DrawList& list, const Texture* texture, const engine::Rect& local, const engine::Rect& uv,
                      Color color) const;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

/// A picture (or a plain colour without a sprite) filling the element's rectangle.
class UiImage : public Graphic {
public:
    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    /// 0..1 of the rectangle drawn when Filled, from the left or the bottom (or the other end).
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    bool FillFromEnd() const { return fillFromEnd_; }
    void SetFillFromEnd(bool fromEnd) { fillFromEnd_ = fromEnd; }
    /// Canvas units per sprite pixel for sliced borders and native size (default 1).
    float PixelsPerUnitMultiplier() const { return pixelsPerUnit_; }
    void SetPixelsPerUnitMultiplier(float m) { if (m > 0) pixelsPerUnit_ = m; }
    /// Sizes the element to the sprite's pixel size; no sprite: unchanged.
    void SetNativeSize();
    /// The sprite's pixel size (0 without one).
    Vec2 NativeSize() const;

    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<UiImage>(*this); }

private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    bool fillFromEnd_ = false;
    float pixelsPerUnit_ = 1;
};

/// Text laid out in the element's rectangle (one canvas unit is one layout pixel). Rich-text
/// tags and links follow the style. Laid out and rasterised again only when something changed.
class UiText : public Graphic {
public:
    UiText() { SetRaycastTarget(false); }
    UiText(const UiText& other);
    UiText& operator=(const UiText&) = delete;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    const TextStyle& Style() const { return style_; }
    void SetStyle(TextStyle style);
    /// Shorthands for the common style fields.
    void SetFontSize(int px);
    void SetAlignment(HorizontalAlign h, VerticalAlign v);

    /// The layout for the current rectangle.
    const TextLayout& Layout() const;
    /// Unwrapped width of the text.
    float PreferredWidth() const;
    /// Height the text needs at `width` (0: unwrapped).
    float PreferredHeight(float width) const;
    /// Link id under a world point, or empty.
    std::string_view LinkAtWorld(Vec3 world) const;

    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<UiText>(*this); }

private:
    void Refresh() const;

    std::string text_;
    TextStyle style_;
    mutable bool dirty_ = true;
    mutable Vec2 laidSize_{-1, -1};
    mutable TextLayout layout_;
    mutable std::shared_ptr<Texture> texture_;
    // Layout passes ask for the same sizes every frame; remembered until the text or style changes.
    mutable float preferredWidth_ = -1;
    mutable float heightForWidth_ = -1, preferredHeight_ = -1;
};

}  // namespace engine
