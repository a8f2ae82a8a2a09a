/*
 * Builds the popup canvas, the toast and three kinds of popup out of plain UI objects, and
 * registers the builders with the engine under the popup manager's paths. A builder receives a
 * root object, adds components and children to it, and stores pointers to the finished parts in
 * the popup component's fields, through which the popup's own code later reaches its title, frame
 * and buttons. Captions such as "OK" are starting values that a popup's setters can replace. No
 * callbacks are bound at this stage.
 */
#include "shell/popup/popup_templates.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/text/text_hyper_link.h"
#include "shell/popup/define.h"
#include "shell/popup/exception.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/privacy_policy.h"
#include "shell/popup/simple_one_button.h"
#include "shell/popup/src/popup_parts.h"
#include "shell/popup/toast.h"

namespace Norvu::Module::Popup {

namespace {

using engine::Object;
using engine::Vec2;

constexpr int kTitlePx = 36;
constexpr Vec2 kButtonSize{200, 84};

/// A wrapped rich-text label whose colour is the style's, so colour tags inside it keep theirs.
engine::UiText& RichText(Object& parent, std::string name, Vec2 size, Vec2 topOffset, int sizePx) {
    // The label starts empty and is filled by the popup's setters. The style is a copy, so changes
    // to it reach the label only through SetStyle.
    auto& label = engine::CreateText(parent, std::move(name), size, "", sizePx);
    engine::TextStyle style = label.Style();
    style.font = Parts::kFont;
    style.color = Define::ACTIVE_TEXT_COLOR;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    label.SetStyle(style);
    // Anchor and pivot both sit at the top centre, so `topOffset` runs from the parent's top edge
    // to the label's: {0, -48} puts the label 48 below.
    label.Rect()->SetFixed({0.5f, 1.0f}, size, topOffset, {0.5f, 1.0f});
    label.SetRaycastTarget(true);  // taps reach its links
    // PrivacyPolicy::SetSubTitleText looks for this component on the label's own object, so it has
    // to sit here and not on a child.
    label.Owner().AddComponent<Text::TextHyperLink>();
    return label;
}

void BuildCanvas(Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::ScreenOverlay);
    canvas.SetSortingOrder(PopupManager::kCanvasSortingOrder);
    // 0.5 weighs width and height equally when the canvas is scaled to the screen.
    root.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto& dim = engine::CreateUiObject(root, "DarkBg");
    dim.StretchToParent();
    dim.Owner().AddComponent<engine::UiImage>().SetColor({0, 0, 0, Define::DIM_FADE_VALUE});  // catches taps
    // Inactive until a popup needs it: the stretched image would otherwise darken the screen and
    // take taps with no popup open.
    dim.Owner().SetActive(false);
    engine::CreateUiObject(root, "PopupRoot").StretchToParent();
    engine::CreateUiObject(root, "ToastRoot").StretchToParent();
}

void BuildToast(Object& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &root.AddComponent<engine::RectTransform>();
    // With anchor and pivot at the bottom centre, the toast grows upwards and evenly to both sides
    // when the fitter resizes it, and its lower edge stays where it is.
    rect->SetFixed({0.5f, 0.0f}, {400, 64}, {0, Define::TOAST_BOTTOM_PADDING}, {0.5f, 0.0f});
    root.AddComponent<engine::UiImage>().SetRaycastTarget(false);
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.padding = {36, 36, 14, 14};
    // The group sizes the text and the fitter sizes the root around it, so the {400, 64} above and
    // the {10, 10} below are only starting sizes. With this padding a text of 200 by 30 gives a
    // toast of 272 by 58.
    row.controlWidth = true;
    row.controlHeight = true;
    row.alignment = {0.5f, 0.5f};
    auto& fitter = root.AddComponent<engine::ContentSizeFitter>();
    fitter.fitWidth = true;
    fitter.fitHeight = true;
    engine::UiText& text = engine::CreateText(root, "Text", {10, 10}, "", Define::TOAST_FONT_SIZE);
    engine::TextStyle style = text.Style();
    style.font = Parts::kFont;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    text.SetStyle(style);  // the toast sets its colour on creation
    root.AddComponent<Toast>();
}

void BuildSimpleOneButton(Object& root) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {560, 300});
    auto& popup = root.AddComponent<SimpleOneButton>();
    popup.backgroundImage = &frame;
    popup.titleText = &Parts::FittedText(frame.Owner(), "Title", "Notice", kTitlePx);
    Parts::AnchorTop(*popup.titleText->Rect(), -67);
    const Parts::LabelButton confirm = Parts::MakeLabelButton(frame.Owner(), "ConfirmButton", kButtonSize, "OK");
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildException(Object& root) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {560, 420});
    auto& popup = root.AddComponent<Exception>();
    popup.backgroundImage = &frame;
    auto& icon = engine::CreateImage(frame.Owner(), "TitleImage", {120, 120}, engine::Color::White());
    icon.SetRaycastTarget(false);
    // Counted from the frame's top edge, the icon covers 67 to 187 (67 + 120) and the title starts
    // at 229, which leaves 42 between them.
    Parts::AnchorTop(*icon.Rect(), -67);
    popup.titleImage = &icon;
    popup.titleText = &Parts::FittedText(frame.Owner(), "Title", "Error", kTitlePx);
    Parts::AnchorTop(*popup.titleText->Rect(), -229);
    const Parts::LabelButton confirm = Parts::MakeLabelButton(frame.Owner(), "ConfirmButton", kButtonSize, "OK");
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildPrivacyPolicy(Object& root) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {900, 600});
    auto& popup = root.AddComponent<PrivacyPolicy>();
    popup.isUpdateRefresh = false;
    popup.backgroundImage = &frame;
    // The vertical offsets fit the 600-high frame exactly: the title covers 48 to 112, the
    // sub-title 128 to 458, and the button starts at 468 (600 - 48 - 84). Growing one of them
    // means moving the others or the frame.
    popup.titleText = &RichText(frame.Owner(), "Title", {780, 64}, {0, -48}, 38);
    popup.subTitleText = &RichText(frame.Owner(), "SubTitle", {780, 330}, {0, -128}, 28);
    const Parts::LabelButton confirm = Parts::MakeLabelButton(frame.Owner(), "ConfirmButton", {320, 84}, "OK");
    confirm.image->Rect()->SetFixed({0.5f, 0.0f}, {320, 84}, {0, 48}, {0.5f, 0.0f});
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

}  // namespace

void RegisterPopupTemplates(engine::Engine& engine) {
    // POPUP_PATHS is indexed by the enum's value, so its entries have to follow the order of
    // EType, or a builder ends up under another kind's path.
    const std::pair<std::string_view, engine::TemplateBuilder> templates[] = {
        {PopupManager::POPUP_CANVAS_PATH, BuildCanvas},
        {PopupManager::TOAST_PATH, BuildToast},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::SimpleOneButton)], BuildSimpleOneButton},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::Exception)], BuildException},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::PrivacyPolicy)], BuildPrivacyPolicy},
    };
    // A path that already has a template is skipped, so a second call changes nothing and a
    // builder registered earlier for the same path stays in force.
    for (const auto& [path, builder] : templates)
        if (!engine.HasTemplate(path)) engine.RegisterTemplate(std::string(path), builder);
}

}  // namespace Norvu::Module::Popup
