/*
 * Builds the elements that popup templates are assembled from. A template starts with PopupRoot,
 * puts a Frame on it and adds texts and buttons as the frame's children. Texts start at a nominal
 * size and are resized by a fitter, and buttons carry a scale target, which the later layout
 * passes use to find their rectangle.
 */
#include "shell/popup/src/popup_parts.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "shell/popup/src/popup_pictures.h"

namespace Norvu::Module::Popup::Parts {

using engine::Vec2;

engine::RectTransform& PopupRoot(engine::Object& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &root.AddComponent<engine::RectTransform>();
    rect->SetFixed({0.5f, 0.5f}, {10, 10});
    return *rect;
}

engine::UiImage& Frame(engine::Object& root, Vec2 size) {
    // A border with the fill inset, so a popup stands out from one under it.
    constexpr float kBorder = 6;
    engine::UiImage& frame = engine::CreateImage(root, "Background", size, kBorderColor);
    engine::RectTransform& fill = engine::CreateUiObject(frame.Owner(), "Fill");
    fill.StretchToParent();
    // The insets are relative to the stretched edges, so the fill follows the frame: a frame 600
    // wide has a fill 588 wide, at any later size too.
    fill.SetOffsetMin({kBorder, kBorder});
    fill.SetOffsetMax({-kBorder, -kBorder});
    auto& image = fill.Owner().AddComponent<engine::UiImage>();
    image.SetColor(kFrameColor);
    // Hits pass through the fill to the frame image behind it, which is the one that takes them.
    image.SetRaycastTarget(false);
    return frame;
}

void AnchorTop(engine::RectTransform& element, float y) {
    // Anchor and pivot are both the top centre, so y = -40 puts the top edge 40 below the
    // parent's, whatever the element's height.
    element.SetFixed({0.5f, 1.0f}, element.SizeDelta(), {0, y}, {0.5f, 1.0f});
}

engine::UiText& FittedText(engine::Object& parent, std::string name, std::string text, int sizePx, engine::Color color) {
    auto& label = engine::CreateText(parent, std::move(name), {10, 10}, std::move(text), sizePx);
    engine::TextStyle style = label.Style();
    style.font = kFont;
    style.color = engine::Color::White();
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    // Texts start on one line; Rects::WrapLongTexts turns wrapping on later for those wider than
    // its limit.
    style.wrap = false;
    label.SetStyle(style);
    label.SetColor(color);
    // A label must not take hits, or it would cover part of the button it lies on.
    label.SetRaycastTarget(false);
    auto& fitter = label.Owner().AddComponent<engine::ContentSizeFitter>();
    fitter.fitWidth = true;
    fitter.fitHeight = true;
    return label;
}

namespace {

LabelButton ButtonOn(engine::UiImage& image) {
    auto& button = image.Owner().AddComponent<Core::CustomUIButton>();
    // Rects::ButtonRect returns this target's rectangle, so layout passes resize the picture
    // itself.
    button.scaleTarget = &image;
    button.isBasedScale = true;
    return {&button, &image, nullptr};
}

}  // namespace

LabelButton MakeLabelButton(engine::Object& parent, std::string name, Vec2 size, std::string label, engine::Color color) {
    LabelButton made = ButtonOn(engine::CreateImage(parent, std::move(name), size, color));
    // The label is a child of the picture, so it scales along with it on a press.
    made.label = &FittedText(made.image->Owner(), "Text", std::move(label), 30);
    return made;
}

LabelButton MakePictureButton(engine::Object& parent, std::string name, Vec2 size, std::string_view picturePath) {
    engine::UiImage& image = engine::CreateImage(parent, std::move(name), size, engine::Color::White());
    // The picture is requested at the element's own size, with fractions cut off, so it is drawn
    // without much stretching.
    image.SetSprite(LoadPicture(parent.GetEngine(), picturePath, {static_cast<int>(size.x), static_cast<int>(size.y)}));
    return ButtonOn(image);
}

Core::CustomUIButton& MakeExitButton(engine::UiImage& frame) {
    constexpr Vec2 kSize{72, 72};
    LabelButton exit = MakePictureButton(frame.Owner(), "ExitButton", kSize, "PopupResources/Image/button_exit");
    exit.image->Rect()->SetFixed({1, 1}, kSize, {-20, -20});
    exit.image->Owner().AddComponent<Core::BackKey>();
    return *exit.button;
}

void PinSize(engine::Object& element, Vec2 size) {
    auto& pinned = element.AddComponent<engine::LayoutElement>();
    pinned.preferredWidth = size.x;
    pinned.preferredHeight = size.y;
}

}  // namespace Norvu::Module::Popup::Parts
