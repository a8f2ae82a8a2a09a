/*
 * Draws UI images and text as textured quads and answers hit and bounds queries for them. Both
 * Submit methods work out rectangles in local space with matching uvs and hand them to
 * AddLocalQuad, which moves them to world space, cuts them to the masks and appends them to the
 * draw list. UiText also caches its layout, picture and measured sizes; its setters mark them
 * stale and they are rebuilt when next needed.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/text/font_library.h"
#include "engine/text/text_raster.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

RectTransform* Graphic::Rect() const { return Owner().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(); }

// The alphas multiply: a colour of 0.8, a state tint of 0.5 and a group alpha of 0.5 draw at 0.2.
Color Graphic::DrawColor() const {
    Color c = Multiply(color_, stateTint_);
    c.a *= CanvasGroup::AlphaOf(Owner());
    return c;
}

// The point must lie in the element and in its clip rectangle, so a part hidden by a mask takes no
// hits.
bool Graphic::HitsWorld(Vec3 world) const {
    const RectTransform* rt = Rect();
    if (rt == nullptr || !rt->ContainsWorld(world)) return false;
    return ClipRectOf(Owner()).Contains(world.XY());
}

engine::Rect Graphic::WorldBounds() const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) return {};
    return rt->WorldRect();
}

// In local, y grows upwards; in uv, v grows downwards, so uv.y belongs to the top edge of the
// quad.
void Graphic::AddLocalQuad(DrawList& list, const Texture* texture, const engine::Rect& local, const engine::Rect& uv,
                           Color color) const {
    // Callers may pass empty rectangles, such as the collapsed cells of a sliced image, and rely
    // on them being dropped here.
    if (local.width <= 0 || local.height <= 0 || color.a <= 0) return;
    const Mat4 toWorld = Owner().LocalToWorld();
    Vec2 lo = toWorld.MultiplyPoint(Vec3(local.Min())).XY();
    Vec2 hi = toWorld.MultiplyPoint(Vec3(local.Max())).XY();
    // UI elements are axis aligned, so clipping to the masks is a cut of the quad and its uvs.
    float u0 = uv.x, v0 = uv.y, u1 = uv.XMax(), v1 = uv.YMax();  // v0 at the top edge
    const ClipRect clip = ClipRectOf(Owner());
    // The size test also keeps the divisions by w and h below from dividing by zero.
    if (clip.clipped && hi.x > lo.x && hi.y > lo.y) {
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        const float cx0 = std::max(lo.x, clip.x0), cx1 = std::min(hi.x, clip.x1);
        const float cy0 = std::max(lo.y, clip.y0), cy1 = std::min(hi.y, clip.y1);
        if (cx1 <= cx0 || cy1 <= cy0) return;
        // The uvs are cut by the same share as the quad, so the texture does not shift or squash.
        // For a quad from 0 to 100 with u from 0 to 1, a clip starting at 25 gives u0 = 0.25, and
        // a top cut at 80 gives v0 = (100 - 80) / 100 = 0.2.
        const float nu0 = Lerp(u0, u1, (cx0 - lo.x) / w), nu1 = Lerp(u0, u1, (cx1 - lo.x) / w);
        // v runs downwards: the top edge (hi.y) has v0.
        const float nvTop = Lerp(v0, v1, (hi.y - cy1) / h), nvBottom = Lerp(v0, v1, (hi.y - cy0) / h);
        lo = {cx0, cy0};
        hi = {cx1, cy1};
        u0 = nu0;
        u1 = nu1;
        v0 = nvTop;
        v1 = nvBottom;
    }
    const Rgba8 rgba = ToRgba8(color);
    // The corners go top left, top right, bottom right, bottom left.
    list.AddQuad(texture, Vertex{{lo.x, hi.y}, {u0, v0}, rgba}, Vertex{{hi.x, hi.y}, {u1, v0}, rgba},
                 Vertex{{hi.x, lo.y}, {u1, v1}, rgba}, Vertex{{lo.x, lo.y}, {u0, v1}, rgba});
}

// The factor multiplies, so a larger pixelsPerUnit_ gives a larger image: 64 px at 0.5 come to 32.
Vec2 UiImage::NativeSize() const {
    if (!sprite_.Valid()) return {};
    const engine::Rect px = sprite_.RectPx();
    return {px.width * pixelsPerUnit_, px.height * pixelsPerUnit_};
}

// Without a sprite the present size is kept. SetSize changes the declared size, and the rectangle
// follows at the next layout.
void UiImage::SetNativeSize() {
    if (!sprite_.Valid()) return;
    if (RectTransform* rt = Rect()) rt->SetSize(NativeSize());
}

void UiImage::Submit(DrawList& list) const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) return;
    const engine::Rect r = rt->LocalRect();
    const Color color = DrawColor();
    // Without a sprite the quad is still submitted, with a null texture and uvs from 0 to 1.
    const Texture* texture = sprite_.Valid() ? sprite_.GetTexture().get() : nullptr;
    const engine::Rect uvBox = sprite_.Valid() ? sprite_.UvRect() : engine::Rect{0, 0, 1, 1};
    switch (type_) {
    case ImageType::Simple:
        AddLocalQuad(list, texture, r, uvBox, color);
        break;
    // Rectangle and uvs shrink by the same fraction, so the image is revealed rather than
    // squeezed. At 0.25 a 200 wide image draws 50 units. Nothing here clamps fillAmount_, so it
    // has to be between 0 and 1 already.
    case ImageType::Filled: {
        engine::Rect part = r, partUv = uvBox;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = r.width * fillAmount_;
            partUv.width = uvBox.width * fillAmount_;
            if (fillFromEnd_) {
                part.x = r.XMax() - part.width;
                partUv.x = uvBox.XMax() - partUv.width;
            }
        } else {
            part.height = r.height * fillAmount_;
            partUv.height = uvBox.height * fillAmount_;
            // Because v runs downwards, rectangle and uvs move in opposite cases. For a height of
            // 100 at 0.3, the default draws y 0 to 30 with v 0.7 to 1, and filling from the end
            // draws y 70 to 100 with v 0 to 0.3.
            if (fillFromEnd_) part.y = r.YMax() - part.height;
            else partUv.y = uvBox.YMax() - partUv.height;  // from the bottom: the lower texels
        }
        AddLocalQuad(list, texture, part, partUv, color);
        break;
    }
    case ImageType::Sliced: {
        const SpriteBorder b = sprite_.Valid() ? sprite_.Border() : SpriteBorder{};
        // With no borders, just the centre cell would have any area, so one stretched quad does
        // the same.
        if (b.IsZero()) {
            AddLocalQuad(list, texture, r, uvBox, color);
            break;
        }
        const engine::Rect px = sprite_.RectPx();
        // Borders keep their size (shrunk together when the rectangle is smaller than both).
        float l = b.left * pixelsPerUnit_, rr = b.right * pixelsPerUnit_;
        float bt = b.bottom * pixelsPerUnit_, tp = b.top * pixelsPerUnit_;
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so both become 20 and the middle
        // column is empty. Height is handled separately, so the two axes can shrink by different
        // factors.
        if (l + rr > r.width && l + rr > 0) {
            const float k = r.width / (l + rr);
            l *= k;
            rr *= k;
        }
        if (bt + tp > r.height && bt + tp > 0) {
            const float k = r.height / (bt + tp);
            bt *= k;
            tp *= k;
        }
        const float xs[4] = {r.x, r.x + l, r.XMax() - rr, r.XMax()};
        const float ys[4] = {r.YMax(), r.YMax() - tp, r.y + bt, r.y};  // top to bottom
        // The uv cuts use the unshrunk border in sprite pixels, so a shrunk border still shows its
        // whole strip. A border of 8 in a 32 px sprite with uv width 0.5 takes 0.5 * 8 / 32 =
        // 0.125.
        const float us[4] = {uvBox.x, uvBox.x + uvBox.width * b.left / px.width,
                             uvBox.XMax() - uvBox.width * b.right / px.width, uvBox.XMax()};
        const float vs[4] = {uvBox.y, uvBox.y + uvBox.height * b.top / px.height,
                             uvBox.YMax() - uvBox.height * b.bottom / px.height, uvBox.YMax()};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // ys falls from top to bottom, so the cell's lower edge is ys[row + 1] and its
                // height is the upper value minus the lower.
                const engine::Rect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
                const engine::Rect cellUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
                AddLocalQuad(list, texture, cell, cellUv, color);
            }
        break;
    }
    }
}

// The layout, texture and measured sizes are left out, so the copy builds its own. Refresh writes
// new pictures into an existing texture, and a shared one would change for both texts.
UiText::UiText(const UiText& other) : Graphic(other), text_(other.text_), style_(other.style_) {}

void UiText::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    // A negative value marks a size as not measured. These depend on text and style but not on the
    // rectangle, so Refresh leaves them alone.
    preferredWidth_ = heightForWidth_ = preferredHeight_ = -1;
}

void UiText::SetStyle(TextStyle style) {
    if (style == style_) return;
    style_ = std::move(style);
    dirty_ = true;
    preferredWidth_ = heightForWidth_ = preferredHeight_ = -1;
}

// Going through SetStyle keeps the comparison and invalidation in one place, so setting the same
// size again costs no new layout.
void UiText::SetFontSize(int px) {
    TextStyle s = style_;
    s.sizePx = px;
    SetStyle(std::move(s));
}

void UiText::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    TextStyle s = style_;
    s.horizontal = h;
    s.vertical = v;
    SetStyle(std::move(s));
}

// Rebuilds layout and picture when text, style or rectangle size has changed; moving the element
// does not trigger it. Without a RectTransform the size counts as zero.
void UiText::Refresh() const {
    const RectTransform* rt = Rect();
    const Vec2 size = rt ? rt->Size() : Vec2{};
    if (!dirty_ && size == laidSize_) return;
    dirty_ = false;
    laidSize_ = size;
    const int w = std::max(0, static_cast<int>(std::lround(size.x)));
    const int h = std::max(0, static_cast<int>(std::lround(size.y)));
    layout_ = LayoutText(FontLibrary::Of(GetEngine()), text_, style_, w, h);
    engine::Image picture = RenderText(layout_);
    // An empty picture drops the texture, which makes Submit draw nothing. Otherwise an existing
    // texture object is reused.
    if (picture.Empty()) texture_.reset();
    else if (texture_) texture_->SetImage(std::move(picture));
    else texture_ = Texture::Create(std::move(picture));
}

// The reference is to the cached layout, which the next rebuild overwrites.
const TextLayout& UiText::Layout() const {
    Refresh();
    return layout_;
}

float UiText::PreferredWidth() const {
    if (preferredWidth_ < 0)
        preferredWidth_ = static_cast<float>(PreferredSize(FontLibrary::Of(GetEngine()), text_, style_).width);
    return preferredWidth_;
}

// Remembers one width, rounded to whole pixels: 199.6 and 200.3 share the result for 200, while
// alternating between two widths measures again on each switch.
float UiText::PreferredHeight(float width) const {
    const int w = std::max(0, static_cast<int>(std::lround(width)));
    if (preferredHeight_ < 0 || heightForWidth_ != static_cast<float>(w)) {
        heightForWidth_ = static_cast<float>(w);
        preferredHeight_ = static_cast<float>(LayoutText(FontLibrary::Of(GetEngine()), text_, style_, w, 0).contentHeight);
    }
    return preferredHeight_;
}

std::string_view UiText::LinkAtWorld(Vec3 world) const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) return {};
    const TextLayout& layout = Layout();
    const engine::Rect r = rt->LocalRect();
    const Vec3 p = Owner().InverseTransformPoint(world);
    // The layout counts from its top left corner with y downwards. With r.x = -50 and a top at 20,
    // the local point (-40, 5) becomes (10, 15).
    return layout.LinkAt(p.x - r.x, r.YMax() - p.y);
}

void UiText::Submit(DrawList& list) const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) return;
    Refresh();
    if (!texture_) return;
    const engine::Rect r = rt->LocalRect();
    // The picture has the layout's size, its top-left at the rectangle's top-left.
    const engine::Rect local{r.x, r.YMax() - static_cast<float>(layout_.height), static_cast<float>(layout_.width),
                             static_cast<float>(layout_.height)};
    // Colour, tint and group alpha go on the quad and not into the picture, so fading text needs
    // no new rendering.
    AddLocalQuad(list, texture_.get(), local, {0, 0, 1, 1}, DrawColor());
}

}  // namespace engine
