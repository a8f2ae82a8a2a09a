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
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/text/text_hyper_link.h"
#include "shell/popup/define.h"
#include "shell/popup/exception.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/privacy_policy.h"
#include "shell/popup/simple_one_button.h"
#include "shell/popup/toast.h"

namespace Norvu::Module::Popup {

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Color kFrameColor = Rgba(255, 249, 234, 255);
constexpr Color kBorderColor = Rgba(214, 178, 128, 255);
constexpr float kBorder = 6;
constexpr Color kButtonColor = Rgba(255, 206, 75, 255);
constexpr Color kExitColor = Rgba(240, 120, 96, 255);
constexpr const char* kFont = "NotoSans-Bold";
constexpr Vec2 kButtonSize{200, 84};
constexpr Vec2 kExitSize{64, 64};

engine::UiText& Label(Object& parent, std::string name, std::string text, int sizePx, Color color, bool fitted) {
    auto& label = engine::CreateText(parent, std::move(name), {10, 10}, std::move(text), sizePx);
    engine::TextStyle style = label.Style();
    style.font = kFont;
    style.color = color;  // the graphic's own colour stays white: it multiplies rich-text colours
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    style.wrap = !fitted;
    label.SetStyle(style);
    if (fitted) {
        auto& fitter = label.Owner().AddComponent<engine::ContentSizeFitter>();
        fitter.fitWidth = true;
        fitter.fitHeight = true;
    }
    return label;
}

engine::RectTransform& PopupRootRect(Object& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &root.AddComponent<engine::RectTransform>();
    rect->SetFixed({0.5f, 0.5f}, {10, 10});
    return *rect;
}

/// The frame: a border with the fill inset; it takes hits, so a tap on it does not reach the dim.
engine::UiImage& Frame(Object& root, Vec2 size) {
    auto& frame = engine::CreateImage(root, "Background", size, kBorderColor);
    auto& fill = engine::CreateUiObject(frame.Owner(), "Fill");
    fill.StretchToParent();
    fill.SetOffsetMin({kBorder, kBorder});
    fill.SetOffsetMax({-kBorder, -kBorder});
    fill.Owner().AddComponent<engine::UiImage>().SetColor(kFrameColor);
    fill.Owner().GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    return frame;
}

/// Anchors the element to its parent's top centre by its own top edge.
void AnchorTop(engine::RectTransform& element, float y) {
    element.SetFixed({0.5f, 1.0f}, element.SizeDelta(), {0, y}, {0.5f, 1.0f});
}

struct LabelledButton {
    Core::CustomUIButton* button;
    engine::UiText* label;
};

LabelledButton ConfirmButton(Object& parent, std::string label) {
    auto& image = engine::CreateImage(parent, "ConfirmButton", kButtonSize, kButtonColor);
    auto& button = image.Owner().AddComponent<Core::CustomUIButton>();
    button.scaleTarget = &image;
    button.isBasedScale = true;  // the layout pass sets the size every frame
    auto& text = Label(image.Owner(), "Text", std::move(label), 34, Define::ACTIVE_TEXT_COLOR, true);
    return {&button, &text};
}

/// The close button on the frame's upper-right corner; the back key completes it while it shows.
Core::CustomUIButton& ExitButton(engine::UiImage& frame) {
    auto& image = engine::CreateImage(frame.Owner(), "ExitButton", kExitSize, kExitColor);
    // A centre pivot: the press scales about it, and moving the pivot would move the button.
    image.Rect()->SetFixed({1, 1}, kExitSize, {-14 - kExitSize.x * 0.5f, -14 - kExitSize.y * 0.5f});
    auto& button = image.Owner().AddComponent<Core::CustomUIButton>();
    button.scaleTarget = &image;
    button.isBasedScale = true;
    Label(image.Owner(), "Text", "X", 34, Color::White(), true);
    image.Owner().AddComponent<Core::BackKey>();
    return button;
}

void BuildCanvas(Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::ScreenOverlay);
    canvas.SetSortingOrder(PopupManager::kCanvasSortingOrder);
    root.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto& dim = engine::CreateUiObject(root, "DarkBg");
    dim.StretchToParent();
    dim.Owner().AddComponent<engine::UiImage>().SetColor({0, 0, 0, Define::DIM_FADE_VALUE});  // catches taps
    dim.Owner().SetActive(false);
    engine::CreateUiObject(root, "PopupRoot").StretchToParent();
    engine::CreateUiObject(root, "ToastRoot").StretchToParent();
}

void BuildToast(Object& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &root.AddComponent<engine::RectTransform>();
    rect->SetFixed({0.5f, 0.0f}, {400, 64}, {0, Define::TOAST_BOTTOM_PADDING}, {0.5f, 0.0f});
    root.AddComponent<engine::UiImage>().SetRaycastTarget(false);
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    row.padding = {36, 36, 14, 14};
    row.controlWidth = true;
    row.controlHeight = true;
    row.alignment = {0.5f, 0.5f};
    auto& fitter = root.AddComponent<engine::ContentSizeFitter>();
    fitter.fitWidth = true;
    fitter.fitHeight = true;
    Label(root, "Text", "", Define::TOAST_FONT_SIZE, Define::TOAST_TEXT_COLOR, false).SetRaycastTarget(false);
    root.AddComponent<Toast>();
}

void BuildSimpleOneButton(Object& root) {
    PopupRootRect(root);
    engine::UiImage& frame = Frame(root, {560, 300});
    auto& popup = root.AddComponent<SimpleOneButton>();
    popup.backgroundImage = &frame;
    popup.titleText = &Label(frame.Owner(), "Title", "Notice", 36, Define::ACTIVE_TEXT_COLOR, true);
    AnchorTop(*popup.titleText->Rect(), -67);
    const LabelledButton confirm = ConfirmButton(frame.Owner(), "OK");
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &ExitButton(frame);
}

void BuildException(Object& root) {
    PopupRootRect(root);
    engine::UiImage& frame = Frame(root, {560, 420});
    auto& popup = root.AddComponent<Exception>();
    popup.backgroundImage = &frame;
    auto& icon = engine::CreateImage(frame.Owner(), "TitleImage", {120, 120}, Color::White());
    icon.SetRaycastTarget(false);
    AnchorTop(*icon.Rect(), -67);
    popup.titleImage = &icon;
    popup.titleText = &Label(frame.Owner(), "Title", "Error", 36, Define::ACTIVE_TEXT_COLOR, true);
    AnchorTop(*popup.titleText->Rect(), -229);
    const LabelledButton confirm = ConfirmButton(frame.Owner(), "OK");
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &ExitButton(frame);
}

void BuildPrivacyPolicy(Object& root) {
    constexpr Vec2 kFrame{900, 600};
    PopupRootRect(root);
    engine::UiImage& frame = Frame(root, kFrame);
    auto& popup = root.AddComponent<PrivacyPolicy>();
    popup.isUpdateRefresh = false;
    popup.backgroundImage = &frame;
    auto& title = Label(frame.Owner(), "Title", "", 38, Define::ACTIVE_TEXT_COLOR, false);
    title.Rect()->SetFixed({0.5f, 1.0f}, {780, 64}, {0, -48}, {0.5f, 1.0f});
    title.SetRaycastTarget(true);
    title.Owner().AddComponent<Text::TextHyperLink>();
    popup.titleText = &title;
    auto& body = Label(frame.Owner(), "SubTitle", "", 28, Define::ACTIVE_TEXT_COLOR, false);
    body.Rect()->SetFixed({0.5f, 1.0f}, {780, 330}, {0, -128}, {0.5f, 1.0f});
    body.SetRaycastTarget(true);  // taps reach its links
    body.Owner().AddComponent<Text::TextHyperLink>();
    popup.subTitleText = &body;
    const LabelledButton confirm = ConfirmButton(frame.Owner(), "OK");
    confirm.button->Owner().GetComponent<engine::RectTransform>()->SetFixed({0.5f, 0.0f}, {320, 84}, {0, 48},
                                                                            {0.5f, 0.0f});
    popup.confirmButton = confirm.button;
    popup.confirmText = confirm.label;
    popup.exitButton = &ExitButton(frame);
}

}  // namespace

void RegisterPopupTemplates(engine::Engine& engine) {
    const std::pair<std::string_view, engine::TemplateBuilder> templates[] = {
        {PopupManager::POPUP_CANVAS_PATH, BuildCanvas},
        {PopupManager::TOAST_PATH, BuildToast},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::SimpleOneButton)], BuildSimpleOneButton},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::Exception)], BuildException},
        {PopupManager::POPUP_PATHS[static_cast<size_t>(EType::PrivacyPolicy)], BuildPrivacyPolicy},
    };
    for (const auto& [path, builder] : templates)
        if (!engine.HasTemplate(path)) engine.RegisterTemplate(std::string(path), builder);
}

}  // namespace Norvu::Module::Popup
