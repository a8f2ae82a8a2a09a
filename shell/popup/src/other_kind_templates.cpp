/*
 * Builds the widget trees for four popup kinds: the circle lock, the settings column, the
 * leave-game question and the row of four pictures. Each builder prepares the root, makes a frame
 * with its contents, adds the kind's component to the root and stores pointers to the widgets in
 * its fields, which the component's own code then works on. Sizes and offsets given here are
 * starting values where the component has a layout step of its own. FittedGroup and
 * MakeSettingEntry supply the repeated pieces.
 */
#include <string>

#include "engine/core/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "shell/popup/home.h"
#include "shell/popup/image4_button.h"
#include "shell/popup/kidslock.h"
#include "shell/popup/setting.h"
#include "shell/popup/src/kind_templates.h"
#include "shell/popup/src/popup_parts.h"
#include "shell/popup/src/popup_pictures.h"

namespace Norvu::Module::Popup::Templates {
namespace {

using engine::Vec2;

using Parts::kTitlePx;
using Parts::PinSize;

// Makes a centred row or column whose own size follows its children through the fitter. A popup's
// ResetPadding can therefore measure the group instead of adding up entries. Children need a size
// of their own, which the callers give with PinSize.
engine::RectTransform& FittedGroup(engine::Object& parent, std::string name, engine::LayoutAxis axis, float spacing) {
    engine::RectTransform& group = engine::CreateUiObject(parent, std::move(name));
    engine::LinearLayoutGroup* layout = nullptr;
    if (axis == engine::LayoutAxis::Horizontal) layout = &group.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    else layout = &group.Owner().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->alignment = {0.5f, 0.5f};
    auto& fitter = group.Owner().AddComponent<engine::ContentSizeFitter>();
    fitter.fitWidth = true;
    fitter.fitHeight = true;
    return group;
}

// One entry of the settings column: a wide button with an optional icon and its label.
struct SettingEntry {
    Parts::LabelButton button;
    // Null for an entry built without an icon path.
    engine::UiImage* icon = nullptr;
};

SettingEntry MakeSettingEntry(engine::Object& parent, std::string name, std::string label, const char* iconPath) {
    constexpr Vec2 kEntrySize{400, 104};
    SettingEntry entry{Parts::MakeLabelButton(parent, std::move(name), kEntrySize, std::move(label), Parts::kEntryColor)};
    PinSize(entry.button.image->Owner(), kEntrySize);
    if (iconPath != nullptr) {
        entry.icon = &engine::CreateImage(entry.button.image->Owner(), "Icon", {88, 88}, engine::Color::White());
        entry.icon->SetSprite(LoadPicture(parent.GetEngine(), iconPath, kSettingIconSize));
        // Lets presses on the icon reach the button beneath it.
        entry.icon->SetRaycastTarget(false);
        // The icon hangs from the left edge and spans 16 to 104 of the 400-wide entry; the label
        // moves right by 44, half the icon's width, to make room.
        entry.icon->Rect()->SetFixed({0, 0.5f}, {88, 88}, {16, 0}, {0, 0.5f});
        entry.button.label->Rect()->SetAnchoredPosition({44, 0});
    }
    return entry;
}

}  // namespace

void BuildKidslock(engine::Object& root) {
    constexpr Vec2 kCircleCell{140, 140};
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {640, 360});
    engine::UiText& title = Parts::FittedText(frame.Owner(), "Title", "Ask a grown-up", kTitlePx);
    Parts::AnchorTop(*title.Rect(), -67);
    engine::RectTransform& row = FittedGroup(frame.Owner(), "Circles", engine::LayoutAxis::Horizontal, 36);
    // Three cells of 140 and two gaps of 36 make 492.
    row.SetFixed({0.5f, 1}, {3 * kCircleCell.x + 2 * 36, kCircleCell.y}, {0, -150}, {0.5f, 1});
    Core::CustomUIButton* circles[3] = {};
    // Same yellow, green, blue order as the names given to SetQuestion, because circle i stands
    // for name i.
    const char* icons[3] = {"PopupResources/Icon/kidslock_circle_yellow", "PopupResources/Icon/kidslock_circle_green",
                            "PopupResources/Icon/kidslock_circle_blue"};
    for (int i = 0; i < 3; ++i) {
        Parts::LabelButton circle = Parts::MakePictureButton(row.Owner(), "Circle" + std::to_string(i + 1), kCircleCell, icons[i]);
        PinSize(circle.image->Owner(), kCircleCell);
        // Pairs with ResetQuestion, which clears the played state before each new attempt.
        circle.button->once = true;
        circles[i] = circle.button;
    }
    auto& popup = root.AddComponent<Kidslock>();
    popup.backgroundImage = &frame;
    popup.titleText = &title;
    popup.circle1Button = circles[0];
    popup.circle2Button = circles[1];
    popup.circle3Button = circles[2];
    popup.buttonsRect = &row;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildSetting(engine::Object& root) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {492, 560});
    engine::RectTransform& column = FittedGroup(frame.Owner(), "Buttons", engine::LayoutAxis::Vertical, 20);
    // Three entries of 104 and two gaps of 20 make 352. The popup's ResetPadding only resizes the
    // frame, so the -104 offset stays as the top margin.
    column.SetFixed({0.5f, 1}, {400, 352}, {0, -104}, {0.5f, 1});
    SettingEntry like = MakeSettingEntry(column.Owner(), "LikeButton", "Rate us", "PopupResources/Icon/setting_like");
    SettingEntry privacy =
        MakeSettingEntry(column.Owner(), "PrivacyButton", "Privacy policy", "PopupResources/Icon/setting_privacy");
    // The consent entry sits in a root of its own, so hiding that root takes the whole entry out
    // of the column. The two entries and one gap that remain measure 228.
    engine::RectTransform& gdprRoot = engine::CreateUiObject(column.Owner(), "GdprSettingButtonRoot");
    gdprRoot.SetFixed({0.5f, 0.5f}, {400, 104});
    PinSize(gdprRoot.Owner(), {400, 104});
    SettingEntry gdpr = MakeSettingEntry(gdprRoot.Owner(), "GdprSettingButton", "Consent settings", nullptr);

    auto& popup = root.AddComponent<Setting>();
    popup.backgroundImage = &frame;
    popup.likeImage = like.icon;
    popup.privacyImage = privacy.icon;
    popup.likeText = like.button.label;
    popup.privacyText = privacy.button.label;
    popup.gdprSettingText = gdpr.button.label;
    popup.likeButton = like.button.button;
    popup.privacyButton = privacy.button.button;
    popup.gdprSettingButton = gdpr.button.button;
    popup.GdprSettingButtonRoot = &gdprRoot.Owner();
    popup.buttonsRectTr = &column;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildHome(engine::Object& root) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {640, 520});
    engine::UiImage& icon = engine::CreateImage(frame.Owner(), "Icon", {220, 180}, engine::Color::White());
    icon.SetSprite(LoadPicture(root.GetEngine(), "PopupResources/Icon/quit_tami", kQuitSize));
    icon.SetRaycastTarget(false);
    Parts::AnchorTop(*icon.Rect(), -67);
    engine::UiText& title = Parts::FittedText(frame.Owner(), "Title", "Leave the game?", kTitlePx);
    // Provisional offsets: Home::ResetPadding replaces them, and a 180-high icon puts the title at
    // -289.
    Parts::AnchorTop(*title.Rect(), -256);
    engine::UiText& subTitle = Parts::FittedText(frame.Owner(), "SubTitle", "", 26, {0.45f, 0.36f, 0.3f, 1});
    Parts::AnchorTop(*subTitle.Rect(), -310);
    Parts::LabelButton button = Parts::MakeLabelButton(frame.Owner(), "ConfirmButton", {240, 88}, "Yes");

    auto& popup = root.AddComponent<Home>();
    popup.backgroundImage = &frame;
    popup.titleImage = &icon;
    popup.titleText = &title;
    popup.subTitleText = &subTitle;
    popup.confirmText = button.label;
    popup.confirmButton = button.button;
    popup.textInterval = 12;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildImage4Button(engine::Object& root) {
    constexpr int kImages = 4;
    constexpr Vec2 kImageSize{200, 200};
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {1000, 320});
    engine::RectTransform& row = FittedGroup(frame.Owner(), "Images", engine::LayoutAxis::Horizontal, 32);
    // Four cells of 200 and three gaps of 32 make 896, leaving 52 on either side of the 1000-wide
    // frame.
    row.SetFixed({0.5f, 0.5f}, {kImages * kImageSize.x + (kImages - 1) * 32, kImageSize.y});
    // Added before the loop because the loop fills its list. The list order is the index that
    // OnClickImageButton reports, and OnStart wires only entries already present.
    auto& popup = root.AddComponent<Image4Button>();
    for (int i = 0; i < kImages; ++i) {
        engine::Button& button = engine::CreateButton(row.Owner(), "Image" + std::to_string(i), kImageSize, "");
        engine::Object& object = button.Owner();
        if (auto* label = object.Find("Label")) label->SetActive(false);
        auto* picture = object.GetComponent<engine::UiImage>();
        picture->SetColor(engine::Color::White());
        picture->SetSprite(LoadPicture(root.GetEngine(), "PopupResources/Image/image_button_" + std::to_string(i), {200, 200}));
        PinSize(object, kImageSize);
        engine::UiImage& dim = engine::CreateImage(object, "Dim", kImageSize, {0, 0, 0, 0.35f});
        // The overlays lie over the button, so they must not take its clicks. Both start hidden
        // until OnClickImageButton shows those of the chosen entry.
        dim.SetRaycastTarget(false);
        dim.Owner().SetActive(false);
        engine::UiImage& check = engine::CreateImage(object, "Check", {80, 80}, engine::Color::White());
        check.SetSprite(LoadPicture(root.GetEngine(), "PopupResources/Image/check_mark", {80, 80}));
        check.SetRaycastTarget(false);
        check.Owner().SetActive(false);
        popup.imageButtons.push_back({&button, &dim, &check});
    }
    popup.exitButton = &Parts::MakeExitButton(frame);
}

}  // namespace Norvu::Module::Popup::Templates
