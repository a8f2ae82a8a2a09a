/*
 * Runs the star-rating popup: pressing a star colours it and those before it, and releasing
 * reports its zero-based index to the listeners. The index chosen on press is kept in
 * `curSelectedStarIndex_`, with -1 for no choice, and the star pictures are redrawn from an index
 * in one place. The factory method sets both star pictures before it adds the caller's listener.
 */
#include "shell/popup/review_star.h"

#include <utility>

#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {

void ReviewStar::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<ReviewStar> self(this);
    for (int i = 0; i < static_cast<int>(startButtons.size()); ++i) {
        Core::CustomUIButton* star = startButtons[i].Get();
        if (star == nullptr) continue;
        star->activeSize = 1.0f;  // a pressed star keeps its size
        // Each listener captures its own copy of `i`. Pressing the third star stores 2 and colours
        // stars 0 to 2 before the finger is lifted.
        star->onPress.AddListener([self, i] {
            if (!self) return;
            self->curSelectedStarIndex_ = i;
            self->UpdateStarImage(i);
        });
        // Reports the index stored on press, so the value passed on is the one the coloured stars
        // show.
        star->onRelease.AddListener([self] {
            if (self && self->onClickStar.ListenerCount() > 0) self->onClickStar.Invoke(self->curSelectedStarIndex_);
        });
    }
}

void ReviewStar::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}

void ReviewStar::SetEmptyStarSpirte(const engine::Sprite& sprite) {
    emptyStarSprite_ = sprite;
    for (auto& star : startButtons)
        if (star && star->scaleTarget) star->scaleTarget->SetSprite(sprite);
    // A new empty picture also clears the choice, so a rating shown before this call is lost and
    // the whole row is drawn empty.
    curSelectedStarIndex_ = -1;
    UpdateStarImage(curSelectedStarIndex_);
}

void ReviewStar::AddListenerStar(std::function<void(int)> callback) {
    if (callback) onClickStar.AddListener(std::move(callback));
}

void ReviewStar::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void ReviewStar::UpdateStarImage(int endIndex) {
    for (int i = 0; i < static_cast<int>(startButtons.size()); ++i) {
        Core::CustomUIButton* star = startButtons[i].Get();
        if (star == nullptr || !star->scaleTarget) continue;
        // With `endIndex` 2, stars 0, 1 and 2 are coloured and 3 and 4 empty; -1 empties them all.
        const bool empty = endIndex == -1 || i > endIndex;
        star->scaleTarget->SetSprite(empty ? emptyStarSprite_ : colorStarSprite_);
    }
}

void ReviewStar::ResetPadding() {
    if (!backgroundImage || !titleText || !starsRectTr) return;
    const engine::Vec2 row = Rects::SizeOf(starsRectTr.Get());
    const float titleHeight = Rects::SizeOf(titleText.Get()).y;
    // Width is the row plus 130 on each side; height is 67 above the title, 42 between title and
    // row, and 68 below the row. A row of 544 by 96 with a title 44 high gives a frame of 804 by
    // 317.
    Rects::SetSize(backgroundImage->Rect(), {row.x + 260, titleHeight + 67 + 42 + row.y + 68});
    Rects::SetY(titleText->Rect(), -67);
}

PopupBase* PopupExtension::CreateReviewStarOrNull(const std::string& titleTextContents,
                                                  std::function<void(int)> starCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::ReviewStar, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    popup->SetTitleText(titleTextContents);
    // The stars' pictures and listener exist only on the concrete type; the title goes through the
    // base class.
    if (auto* stars = dynamic_cast<ReviewStar*>(popup)) {
        stars->SetColorStarSprite(starColorSprite);
        stars->SetEmptyStarSpirte(starEmptySprite);
        stars->AddListenerStar(std::move(starCallback));
    }
    return popup;
}

}  // namespace Norvu::Module::Popup
