/*
 * Builds the consent scene in code: camera, event system, canvas, a hidden panel and the
 * controller that owns the flow. Small helpers make the repeated pieces, and AgreementRow combines
 * them into a row and returns the parts that the panel's logic needs. BuildPrivacyPolicyScene
 * stores these in the popup's references, then links the popup to the controller. The popup and
 * controller depend on these references, so a renamed or added part must be wired here as well.
 */
#include "shell/startup/src/privacy_policy_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/ui/widgets.h"
#include "framework/localize/localize_resource_manager.h"
#include "framework/localize/localize_setup.h"
#include "shell/startup/privacy_policy_scene.h"
#include "shell/startup/startup_scenes.h"

namespace Norvu::Module::CommonScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

constexpr Color kScreen{0.62f, 0.85f, 1.0f, 1};
constexpr Color kPanel{1.0f, 0.98f, 0.93f, 1};
constexpr Color kRow{1.0f, 0.93f, 0.80f, 1};
// Has the same channels as PrivacyPolicyPopup::activeTextColor, so the OK label is built in the
// colour of a usable button.
constexpr Color kInk{73.0f / 255.0f, 42.0f / 255.0f, 21.0f / 255.0f, 1};
constexpr Color kReadButton{0.45f, 0.74f, 0.93f, 1};
constexpr Color kOkButton{1.0f, 0.80f, 0.30f, 1};
// Of the 64 by 64 sprite used in RoundBox, 24 on each side leaves a middle of 16 to stretch, while
// the corners keep their shape.
constexpr engine::SpriteBorder kRoundBorder{24, 24, 24, 24};
// The width is the minimum row width plus FORM_PADDING on both sides: 660 + 47 + 47 = 754. Change
// these together.
constexpr Vec2 kPanelSize{754, 470};
constexpr Vec2 kRowSize{PrivacyPolicyPopup::FORM_WIDTH_MIN, 92};
constexpr float kRowTextX = 84;

// Sliced drawing goes with the border set on the sprite: one small picture serves the panel, the
// rows and the buttons without distorted corners.
engine::UiImage& RoundBox(Object& parent, std::string name, Vec2 size, Color color) {
    engine::UiImage& image = engine::CreateImage(parent, std::move(name), size, color);
    engine::Sprite sprite = engine::PictureSprite(parent.GetEngine(), "CommonScene/round_box", {64, 64});
    sprite.SetBorder(kRoundBorder);
    image.SetSprite(sprite);
    image.SetType(engine::ImageType::Sliced);
    return image;
}

// A centred text whose colour is the graphic's own (the style stays white), so the OK label can
// be recoloured.
engine::UiText& PlainText(Object& parent, std::string name, Vec2 size, std::string text, int sizePx, Color color) {
    engine::UiText& label = engine::CreateText(parent, std::move(name), size, std::move(text), sizePx);
    engine::TextStyle style = label.Style();
    style.color = Color::White();
    label.SetStyle(style);
    label.SetColor(color);
    // The text lies on top of buttons, so it must not take the touches meant for them.
    label.SetRaycastTarget(false);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    return label;
}

// The pack's text of `key` once the splash has loaded the pack; the English text before (a run
// that starts here).
engine::UiText& Label(Object& parent, std::string name, Vec2 size, std::string key, std::string english,
                      int sizePx) {
    engine::UiText& text = PlainText(parent, std::move(name), size, std::move(english), sizePx, kInk);
    // Decided once, when the label is built: a label made without a string table gets no
    // localizing component and keeps its English text.
    if (Localize::LocalizeResourceManager::Instance().StringTable() != nullptr)
        text.Owner().AddComponent<Localize::LocalizeSetupText>().key = std::move(key);
    return text;
}

// Turns a finished box into a button, with the box's own image as the scale target.
Core::CustomUIButton& Button(engine::UiImage& image) {
    auto& button = image.Owner().AddComponent<Core::CustomUIButton>();
    button.scaleTarget = &image;
    return button;
}

// Borrowed pointers to components that live on the row's scene objects; the struct only carries
// them from AgreementRow to the popup's references.
struct Row {
    engine::RectTransform* form;
    engine::Toggle* toggle;
    engine::RectTransform* text;
    Core::CustomUIButton* read;
};

// A tick box, the row's text (as wide as it is) and the read button at the right end.
Row AgreementRow(Object& panel, const std::string& name, float y, const std::string& key,
                 const std::string& english) {
    // The prefix names the objects, so "service" gives serviceForm, serviceToggle, serviceText and
    // serviceRead.
    engine::UiImage& form = RoundBox(panel, name + "Form", kRowSize, kRow);
    form.Rect()->SetAnchoredPosition({0, y});
    engine::Toggle& toggle = engine::CreateToggle(form.Owner(), name + "Toggle", {52, 52}, "");
    toggle.Owner().GetComponent<engine::RectTransform>()->SetFixed({0, 0.5f}, {52, 52}, {48, 0});

    engine::UiText& text = Label(form.Owner(), name + "Text", {200, 60}, key, english, 30);
    text.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    engine::RectTransform& textRect = *text.Rect();
    // Anchored and pivoted at its left edge, so a longer text grows to the right and its start
    // stays at kRowTextX, clear of the tick box.
    textRect.SetFixed({0, 0.5f}, {200, 60}, {kRowTextX, 0}, {0, 0.5f});
    auto& fitter = text.Owner().AddComponent<engine::ContentSizeFitter>();
    // Only the width follows the text, and the height stays 60. The popup's RefreshLayout fits the
    // rows to the wider of the two texts, so it needs the real widths.
    fitter.fitWidth = true;
    fitter.fitHeight = false;

    engine::UiImage& readImage = RoundBox(form.Owner(), name + "Read", {64, 56}, kReadButton);
    // Anchored to the row's right edge, so the button moves along when the row is widened.
    readImage.Rect()->SetFixed({1, 0.5f}, {64, 56}, {-44, 0});
    PlainText(readImage.Owner(), "Label", {64, 56}, ">", 34, Color::White());
    return {form.Rect(), &toggle, &textRect, &Button(readImage)};
}

}  // namespace

void BuildPrivacyPolicyScene(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>().SetBackground(kScreen);
    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas");

    engine::RectTransform& panelRect = engine::CreateUiObject(canvas.Owner(), "PrivacyPolicyPopup");
    panelRect.StretchToParent();
    Object& panel = panelRect.Owner();
    // Switched off before its children are made, so the panel is put together out of sight.
    panel.SetActive(false);  // Open shows it
    auto& popup = panel.AddComponent<PrivacyPolicyPopup>();
    popup.canvasGroup = &panel.AddComponent<engine::CanvasGroup>();

    engine::UiImage& bg = RoundBox(panel, "bg", kPanelSize, kPanel);
    popup.bg = bg.Rect();
    Label(panel, "Title", {600, 60}, "notice", "Notice", 40).Rect()->SetAnchoredPosition({0, 170});

    // The rows sit 110 apart and are 92 high, which leaves a gap of 18 between them.
    const Row service = AgreementRow(panel, "service", 70, "terms", "Terms of Service");
    const Row privacy = AgreementRow(panel, "privacy", -40, "privacypolicy", "Privacy Policy");
    // The tick box and read button are stored for input, the form and text rectangles for the
    // layout. Each row must fill the fields of its own agreement, as the panel opens a separate
    // address for each.
    popup.service = service.toggle;
    popup.serviceForm = service.form;
    popup.serviceText = service.text;
    popup.serviceRead = service.read;
    popup.policy = privacy.toggle;
    popup.privacyForm = privacy.form;
    popup.privacyText = privacy.text;
    popup.policyRead = privacy.read;

    engine::UiImage& okImage = RoundBox(panel, "btnOk", {240, 76}, kOkButton);
    okImage.Rect()->SetAnchoredPosition({0, -160});
    popup.btnOk = &Button(okImage);
    // Kept besides the button, because the label has its own active and inactive colours.
    popup.okText = &Label(okImage.Owner(), "okText", {220, 60}, "confirm", "OK", 34);

    // Sits on an object of its own, outside the panel that starts switched off, and reaches the
    // panel through its popup reference.
    auto& controller = scene.CreateObject("PrivacyPolicyScene").AddComponent<PrivacyPolicyScene>();
    controller.popup = &popup;
    controller.nextScene = kSplashNextScene;
}

}  // namespace Norvu::Module::CommonScene
