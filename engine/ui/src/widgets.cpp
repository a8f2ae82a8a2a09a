/*
 * Builds ready-made UI elements by creating child objects, adding components and wiring the parts
 * into the main component. Element makes the outer rect, and Label makes the stretched text child
 * that the composite widgets share. Each part must exist before it is passed to a setter of the
 * main component. Several inner sizes derive from the height of the widget, so the parts keep
 * fitting when a caller picks another size.
 */
#include "engine/ui/widgets.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
namespace {

constexpr Color kBox{0.95f, 0.95f, 0.95f, 1};
constexpr Color kAccent{0.20f, 0.55f, 0.95f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};

// Anchors at the parent's centre with a fixed size, so the element does not stretch when the
// parent is resized.
RectTransform& Element(Object& parent, std::string name, Vec2 size) {
    RectTransform& rt = CreateUiObject(parent, std::move(name));
    rt.SetFixed({0.5f, 0.5f}, size);
    return rt;
}

UiText& Label(Object& parent, std::string text, int sizePx, HorizontalAlign align) {
    RectTransform& rt = CreateUiObject(parent, "Label");
    // Fills the parent, so widgets make room for other parts by setting offsets on the returned
    // text's rect.
    rt.StretchToParent();
    auto& label = rt.Owner().AddComponent<UiText>();
    TextStyle style;
    style.sizePx = sizePx;
    style.color = kInk;
    style.horizontal = align;
    style.vertical = VerticalAlign::Middle;
    label.SetStyle(style);
    label.SetText(std::move(text));
    return label;
}

}  // namespace

Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
    Object& object = engine.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<CanvasScaler>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.ForceUpdate();
    return canvas;
}

UiEventSystem& CreateEventSystem(Engine& engine) {
    return engine.CreateObject("EventSystem").AddComponent<UiEventSystem>();
}

UiImage& CreateImage(Object& parent, std::string name, Vec2 size, Color color) {
    auto& image = Element(parent, std::move(name), size).Owner().AddComponent<UiImage>();
    image.SetColor(color);
    return image;
}

UiText& CreateText(Object& parent, std::string name, Vec2 size, std::string text, int sizePx) {
    auto& label = Element(parent, std::move(name), size).Owner().AddComponent<UiText>();
    TextStyle style;
    style.sizePx = sizePx;
    style.color = kInk;
    label.SetStyle(style);
    label.SetText(std::move(text));
    return label;
}

Button& CreateButton(Object& parent, std::string name, Vec2 size, std::string label) {
    Object& object = Element(parent, std::move(name), size).Owner();
    auto& background = object.AddComponent<UiImage>();
    background.SetColor(kBox);
    auto& button = object.AddComponent<Button>();
    // The state tint is set on the background, not on the label.
    button.SetTargetGraphic(&background);
    Label(object, std::move(label), 28, HorizontalAlign::Center);
    return button;
}

Toggle& CreateToggle(Object& parent, std::string name, Vec2 size, std::string label) {
    Object& object = Element(parent, std::move(name), size).Owner();
    object.AddComponent<UiImage>().SetColor(Color::Clear());  // the whole row takes the click
    auto& toggle = object.AddComponent<Toggle>();
    RectTransform& box = CreateUiObject(object, "Background");
    // A square as tall as the row, shifted right by half its width so that it starts at the row's
    // left edge: in a 40-high row, a 40 x 40 box centred 20 in.
    box.SetFixed({0, 0.5f}, {size.y, size.y}, {size.y * 0.5f, 0});
    auto& boxImage = box.Owner().AddComponent<UiImage>();
    boxImage.SetColor(kBox);
    toggle.SetTargetGraphic(&boxImage);
    RectTransform& check = CreateUiObject(box.Owner(), "Checkmark");
    check.StretchToParent();
    // Insets of 6 on every side leave a 28 x 28 check in a 40 x 40 box.
    check.SetOffsetMin({6, 6});
    check.SetOffsetMax({-6, -6});
    auto& checkImage = check.Owner().AddComponent<UiImage>();
    checkImage.SetColor(kAccent);
    checkImage.SetRaycastTarget(false);
    // Also shows or hides the check at once to match the toggle's state.
    toggle.SetCheckGraphic(&checkImage);
    UiText& text = Label(object, std::move(label), 28, HorizontalAlign::Left);
    // Starts the text 12 past the box, which is 52 from the left in a 40-high row.
    text.Rect()->SetOffsetMin({size.y + 12, 0});
    return toggle;
}

Slider& CreateSlider(Object& parent, std::string name, Vec2 size) {
    Object& object = Element(parent, std::move(name), size).Owner();
    object.AddComponent<UiImage>().SetColor(kBox);
    auto& slider = object.AddComponent<Slider>();
    RectTransform& fill = CreateUiObject(object, "Fill");
    // Both x anchors start at 0 and Slider moves the right one. With a zero size delta the anchors
    // alone decide the width, so a fraction of 0 shows no fill.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({});
    auto& fillImage = fill.Owner().AddComponent<UiImage>();
    fillImage.SetColor(kAccent);
    fillImage.SetRaycastTarget(false);
    RectTransform& handle = CreateUiObject(object, "Handle");
    handle.SetAnchors({0, 0}, {0, 1});
    // The x anchors coincide, so the width is size.y itself, while the y anchors span the track
    // and the 8 is added to its height: a 20-high track gets a 20 x 28 handle.
    handle.SetSizeDelta({size.y, 8});
    auto& handleImage = handle.Owner().AddComponent<UiImage>();
    handleImage.SetColor(kInk);
    slider.SetTargetGraphic(&handleImage);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

InputField& CreateInputField(Object& parent, std::string name, Vec2 size, std::string placeholder,
                             InputLineType lineType) {
    Object& object = Element(parent, std::move(name), size).Owner();
    auto& background = object.AddComponent<UiImage>();
    background.SetColor(Color::White());
    auto& field = object.AddComponent<InputField>();
    field.SetTargetGraphic(&background);
    const VerticalAlign vertical = lineType == InputLineType::MultiLine ? VerticalAlign::Top : VerticalAlign::Middle;
    UiText& hint = Label(object, std::move(placeholder), 26, HorizontalAlign::Left);
    hint.Owner().SetName("Placeholder");
    // The same insets as the text below, so typed characters land where the hint stood.
    hint.Rect()->SetOffsetMin({10, 4});
    hint.Rect()->SetOffsetMax({-10, -4});
    // Starts from Label's style to keep its size and left alignment, changing only the colour and
    // the vertical alignment.
    TextStyle hintStyle = hint.Style();
    hintStyle.color = {0.55f, 0.55f, 0.6f, 1};
    hintStyle.vertical = vertical;
    hint.SetStyle(hintStyle);
    UiText& text = Label(object, "", 26, HorizontalAlign::Left);
    text.Owner().SetName("Text");
    text.Rect()->SetOffsetMin({10, 4});
    text.Rect()->SetOffsetMax({-10, -4});
    text.SetAlignment(HorizontalAlign::Left, vertical);
    field.SetLineType(lineType);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    return field;
}

Dropdown& CreateDropdown(Object& parent, std::string name, Vec2 size, const std::vector<std::string>& options) {
    Object& object = Element(parent, std::move(name), size).Owner();
    auto& background = object.AddComponent<UiImage>();
    background.SetColor(kBox);
    auto& dropdown = object.AddComponent<Dropdown>();
    dropdown.SetTargetGraphic(&background);
    UiText& caption = Label(object, "", 26, HorizontalAlign::Left);
    caption.Rect()->SetOffsetMin({12, 0});
    // Items get the height of the closed box.
    dropdown.SetItemHeight(size.y);
    dropdown.SetCaption(&caption);
    dropdown.AddOptions(options);
    return dropdown;
}

ScrollView& CreateScrollView(Object& parent, std::string name, Vec2 size, Vec2 contentSize) {
    Object& object = Element(parent, std::move(name), size).Owner();
    object.AddComponent<UiImage>().SetColor({0.88f, 0.90f, 0.93f, 1});
    auto& scroll = object.AddComponent<ScrollView>();
    RectTransform& viewport = CreateUiObject(object, "Viewport");
    viewport.StretchToParent();
    viewport.Owner().AddComponent<RectMask>();
    // Content must be a direct child of the viewport, because ScrollView adds its local position
    // to its rect to get viewport coordinates.
    RectTransform& content = CreateUiObject(viewport.Owner(), "Content");
    // Hangs from the top-left corner: 800-high content in a 400-high view starts with its top
    // visible and 400 hidden below, a normalized y of 1.
    content.SetFixed({0, 1}, contentSize, {}, {0, 1});
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    return scroll;
}

}  // namespace engine
