/*
 * Builds the two promotion popups (a picture with a button) and the two review popups (star rating
 * and written review) under a given root object. The promotion pair shares one helper that makes
 * the frame, picture and button, while the review builders assemble their own rows and fields.
 * Each builder ends by storing the parts in its popup component's fields, and the popup's code
 * depends on those fields for its texts, listeners and layout.
 */
#include <string>

#include "engine/core/object.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "shell/popup/advertisement.h"
#include "shell/popup/affiliate.h"
#include "shell/popup/review_input.h"
#include "shell/popup/review_star.h"
#include "shell/popup/src/kind_templates.h"
#include "shell/popup/src/popup_parts.h"
#include "shell/popup/src/popup_pictures.h"

namespace Norvu::Module::Popup::Templates {
namespace {

using engine::Vec2;

using Parts::kTitlePx;

// Plain pointers to parts that belong to the object tree under the root; the struct only carries
// them from the helper to the builder.
struct PictureWithButton {
    engine::UiImage* frame;
    engine::UiImage* picture;
    Parts::LabelButton button;
};

// The promotion frame: the picture in the middle, the button overlapping its lower edge.
PictureWithButton BuildPictureFrame(engine::Object& root, Vec2 frameSize, const char* picturePath, Vec2 pictureSize,
                                    float pictureY, std::string label) {
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, frameSize);
    engine::UiImage& picture = engine::CreateImage(frame.Owner(), "Picture", pictureSize, engine::Color::White());
    // The picture is requested at its display size, cut to whole numbers.
    picture.SetSprite(LoadPicture(root.GetEngine(), picturePath, {static_cast<int>(pictureSize.x), static_cast<int>(pictureSize.y)}));
    picture.Rect()->SetAnchoredPosition({0, pictureY});
    picture.SetRaycastTarget(false);
    // The button sits on the picture's anchor so the layout pass can hang it under the picture.
    engine::RectTransform& anchor = engine::CreateUiObject(frame.Owner(), "ButtonAnchor");
    // Same size and position as the picture, so an offset from this anchor is also an offset from
    // the picture. Moving or resizing the picture later means doing the same to the anchor.
    anchor.SetFixed({0.5f, 0.5f}, pictureSize, {0, pictureY});
    Parts::LabelButton button = Parts::MakeLabelButton(anchor.Owner(), "ConfirmButton", {240, 88}, std::move(label));
    return {&frame, &picture, button};
}

}  // namespace

void BuildAdvertisement(engine::Object& root) {
    // In the 560-high frame the picture, 340 high and 20 below the centre, leaves 130 above it for
    // the title and 90 below it.
    PictureWithButton parts = BuildPictureFrame(root, {680, 560}, "PopupResources/Image/advertisement_sample",
                                                {600, 340}, -20, "Go to the store");
    auto& popup = root.AddComponent<Advertisement>();
    engine::UiText& title = Parts::FittedText(parts.frame->Owner(), "Title", "A new game to try!", kTitlePx);
    Parts::AnchorTop(*title.Rect(), -40);
    popup.advertisementImage = parts.picture;
    popup.titleText = &title;
    popup.confirmText = parts.button.label;
    popup.confirmButton = parts.button.button;
    popup.exitButton = &Parts::MakeExitButton(*parts.frame);
}

void BuildAffiliate(engine::Object& root) {
    // There is no title here, so the picture sits 10 above the centre: 360 high in a 520-high
    // frame, it leaves 70 above and 90 below.
    PictureWithButton parts =
        BuildPictureFrame(root, {640, 520}, "PopupResources/Image/affiliate_sample", {560, 360}, 10, "Take a look");
    auto& popup = root.AddComponent<Affiliate>();
    popup.affiliateImage = parts.picture;
    popup.confirmText = parts.button.label;
    popup.confirmButton = parts.button.button;
    popup.exitButton = &Parts::MakeExitButton(*parts.frame);
}

void BuildReviewStar(engine::Object& root) {
    constexpr int kStars = 5;
    constexpr Vec2 kStarCell{96, 96};
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {740, 320});
    auto& popup = root.AddComponent<ReviewStar>();
    engine::UiText& title = Parts::FittedText(frame.Owner(), "Title", "Do you like the game?", kTitlePx);
    Parts::AnchorTop(*title.Rect(), -67);
    engine::RectTransform& row = engine::CreateUiObject(frame.Owner(), "Stars");
    // Five cells of 96 and four gaps of 16 make the row 544 wide; its lower edge is 68 above the
    // frame's. The 16 has to match the group's spacing below, and the 68 matches the bottom margin
    // in ReviewStar::ResetPadding.
    row.SetFixed({0.5f, 0}, {kStars * kStarCell.x + (kStars - 1) * 16, kStarCell.y}, {0, 68}, {0.5f, 0});
    auto& group = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    group.spacing = 16;
    auto& fitter = row.Owner().AddComponent<engine::ContentSizeFitter>();
    fitter.fitWidth = true;
    fitter.fitHeight = true;
    for (int i = 0; i < kStars; ++i) {
        Parts::LabelButton star =
            Parts::MakePictureButton(row.Owner(), "Star" + std::to_string(i + 1), kStarCell, "PopupResources/Icon/star_empty");
        Parts::PinSize(star.image->Owner(), kStarCell);
        // The position in this list is the star's index in ReviewStar, which colours stars from
        // the first up to the pressed one, so they must be added from left to right. The object
        // names count from 1, the indices from 0.
        popup.startButtons.emplace_back(star.button);
    }
    popup.backgroundImage = &frame;
    popup.titleText = &title;
    popup.starsRectTr = &row;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

void BuildReviewInput(engine::Object& root) {
    constexpr Vec2 kFieldSize{600, 230};
    Parts::PopupRoot(root);
    engine::UiImage& frame = Parts::Frame(root, {720, 560});
    auto& popup = root.AddComponent<ReviewInput>();
    engine::UiText& title = Parts::FittedText(frame.Owner(), "Title", "Tell us what you think", kTitlePx);
    Parts::AnchorTop(*title.Rect(), -67);
    engine::InputField& field =
        engine::CreateInputField(frame.Owner(), "ContentsInput", kFieldSize, "Write here", engine::InputLineType::MultiLine);
    Parts::AnchorTop(*field.Owner().GetComponent<engine::RectTransform>(), -150);
    // The starting "0/200" is replaced by ReviewInput::OnFrame, which writes the current length
    // and limit.
    engine::UiText& counter = engine::CreateText(field.Owner(), "TextLimit", {160, 36}, "0/200", 22);
    engine::TextStyle counterStyle = counter.Style();
    counterStyle.color = Define::INACTIVE_TEXT_COLOR;
    counterStyle.horizontal = engine::HorizontalAlign::Right;
    counterStyle.vertical = engine::VerticalAlign::Bottom;
    counter.SetStyle(counterStyle);
    // Being a child of the field, the counter keeps to its lower right corner, 12 in from the
    // right and 8 up, wherever the field is moved.
    counter.Rect()->SetFixed({1, 0}, {160, 36}, {-12, 8}, {1, 0});

    engine::UiImage& buttonImage = engine::CreateImage(frame.Owner(), "SendButton", {240, 88}, engine::Color::White());
    // Both pictures are kept on the popup because SetTouchableSendButton swaps them as the text
    // turns blank or not. The button starts with the inactive one, matching the empty field.
    popup.activeButtonSprite = LoadPicture(root.GetEngine(), "PopupResources/Image/button_send_active", {240, 88});
    popup.inactiveButtonSprite = LoadPicture(root.GetEngine(), "PopupResources/Image/button_send_inactive", {240, 88});
    buttonImage.SetSprite(popup.inactiveButtonSprite);
    auto& send = buttonImage.Owner().AddComponent<Core::CustomUIButton>();
    send.scaleTarget = &buttonImage;
    send.isBasedScale = true;
    engine::UiText& label = Parts::FittedText(buttonImage.Owner(), "Text", "Send", 30);

    popup.backgroundImage = &frame;
    popup.buttonImage = &buttonImage;
    popup.titleText = &title;
    popup.confirmText = &label;
    popup.textLimitText = &counter;
    // The cast gives null when the placeholder is missing or not a text; SetPlaceholderText then
    // does nothing.
    popup.placeholderText = dynamic_cast<engine::UiText*>(field.Placeholder());
    popup.confirmButton = &send;
    popup.contentsInput = &field;
    popup.exitButton = &Parts::MakeExitButton(frame);
}

}  // namespace Norvu::Module::Popup::Templates
