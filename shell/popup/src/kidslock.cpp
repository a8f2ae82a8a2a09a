/*
 * Asks the user to tap three coloured circles in the order the title names them. SetQuestion draws
 * an order and writes the title, each circle's release feeds OnTouchColorButton, and the third tap
 * is compared with the drawn order. A match calls the success callback; a mismatch shakes the
 * popup, and OnShaken then either asks anew or ends through the exit button's event. The positions
 * in Circles(), in names_ and among the sprites set by the factory must agree, since a circle is
 * known only by that index.
 */
#include "shell/popup/kidslock.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "framework/localize/localize_resource_manager.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_rects.h"
#include "shell/popup/src/popup_text.h"

namespace Norvu::Module::Popup {
namespace {

constexpr int kCircleCount = 3;

void Tint(Core::CustomUIButton& circle, engine::Color color) {
    if (circle.scaleTarget) circle.scaleTarget->SetColor(color);
}

void SetCircleSprite(engine::Ref<Core::CustomUIButton>& circle, const engine::Sprite& sprite) {
    if (circle && circle->scaleTarget) circle->scaleTarget->SetSprite(sprite);
}

}  // namespace

void Kidslock::OnCreate() {
    PopupBase::OnCreate();
    // ResetPadding returns early without titleRect_, so it is cached first.
    if (titleText) titleRect_ = titleText->Rect();
    ResetPadding();
    engine::Ref<Kidslock> self(this);
    const std::vector<Core::CustomUIButton*> circles = Circles();
    for (int i = 0; i < kCircleCount; ++i) {
        if (circles[i] == nullptr) continue;
        engine::Ref<Core::CustomUIButton> circle(circles[i]);
        circles[i]->onRelease.AddListener([self, circle, i] {
            if (self && circle) self->OnTouchColorButton(*circle, i);
        });
    }
}

// The list has three slots in fixed order, with null for an absent circle, so callers test each
// one.
std::vector<Core::CustomUIButton*> Kidslock::Circles() const {
    return {circle1Button.Get(), circle2Button.Get(), circle3Button.Get()};
}

void Kidslock::SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                           const std::string& blue) {
    questionFormat_ = contents;
    names_ = {yellow, green, blue};
    order_ = {0, 1, 2};
    engine::Engine& engine = GetEngine();
    // Swaps keep order_ a permutation of 0, 1, 2. If it ends as {2, 0, 1}, the title names blue,
    // yellow, green and the expected taps are circles 3, 1, 2.
    for (int i = 0; i < 10; ++i) std::swap(order_[engine.RandomRange(0, kCircleCount)], order_[i % kCircleCount]);
    std::string title = FormatIndexed(contents, {names_[order_[0]], names_[order_[1]], names_[order_[2]]});
    // Shaping comes after the names are inserted, so it covers the whole sentence.
    if (Localize::LocalizeResourceManager::Exist() && Localize::LocalizeResourceManager::Instance().isUseArabic) title = Localize::ShapeArabicText(title);
    if (titleText) titleText->SetText(title);
    touchList_.clear();
    const std::vector<Core::CustomUIButton*> circles = Circles();
    // Reorders the circles among their siblings, so their places in the row change while their
    // indices do not.
    for (int i = 0; i < 10; ++i)
        if (Core::CustomUIButton* circle = circles[engine.RandomRange(0, kCircleCount)]) circle->Owner().SetAsFirstSibling();
}

void Kidslock::ResetQuestion() {
    for (Core::CustomUIButton* circle : Circles()) {
        if (circle == nullptr) continue;
        // The template marks the circles as once, so they are rearmed before the next attempt.
        circle->SetPlayedOnce(false);
        Tint(*circle, ACTIVE_COLOR);
    }
    // The conditionals yield copies, so the names outlive SetQuestion's assignment to names_.
    SetQuestion(questionFormat_, names_.size() > 0 ? names_[0] : "", names_.size() > 1 ? names_[1] : "",
                names_.size() > 2 ? names_[2] : "");
}

void Kidslock::SetCircle1Sprite(const engine::Sprite& sprite) { SetCircleSprite(circle1Button, sprite); }
void Kidslock::SetCircle2Sprite(const engine::Sprite& sprite) { SetCircleSprite(circle2Button, sprite); }
void Kidslock::SetCircle3Sprite(const engine::Sprite& sprite) { SetCircleSprite(circle3Button, sprite); }

void Kidslock::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

bool Kidslock::IsEqualList(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

void Kidslock::OnTouchColorButton(Core::CustomUIButton& circle, int index) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The shake carries this popup's pointer as its id; taps made while it plays are dropped.
    if (tweens.IsPlayingId(engine::TweenId(static_cast<const void*>(this)))) return;
    Tint(circle, INACTIVE_COLOR);
    // Opened without a question there is no order to check: the taps only grey their circles.
    if (order_.empty()) return;
    touchList_.push_back(index);
    // Nothing is judged before the third tap. After a success the list is not cleared, so a
    // further tap makes it four long and the callback does not run again.
    if (touchList_.size() != kCircleCount) return;
    if (IsEqualList(touchList_, order_)) {
        if (successCallback_) successCallback_(this);
        return;
    }
    auto* rect = Owner().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        OnShaken();
        return;
    }
    engine::Ref<engine::RectTransform> shaken(rect);
    engine::Ref<Kidslock> self(this);
    auto shakeTo = [&tweens, shaken](float x, float seconds) {
        return engine::tween::ToFloat(
                   tweens, [shaken] { return shaken ? shaken->AnchoredPosition().x : 0.0f; },
                   [shaken](float value) {
                       if (shaken) shaken->SetAnchoredPosition({value, shaken->AnchoredPosition().y});
                   },
                   x, seconds)
            .SetEase(engine::Ease::Linear);
    };
    // Ends at x 0 after 0.3 seconds. OnShaken must follow, because only a new question clears the
    // full touch list.
    engine::tween::Sequence(tweens)
        .Append(shakeTo(-10, 0.05f))
        .Append(shakeTo(10, 0.1f))
        .Append(shakeTo(-10, 0.1f))
        .Append(shakeTo(0, 0.05f))
        .SetId(engine::TweenId(static_cast<const void*>(this)))
        .SetTarget(engine::Ref<engine::Identifiable>(this))
        .SetKeepOnKillAll(true)
        .OnComplete([self] {
            if (self) self->OnShaken();
        });
}

void Kidslock::ResetPadding() {
    if (!backgroundImage || !titleRect_ || !buttonsRect) return;
    const engine::Vec2 title = Rects::SizeOf(titleRect_.Get());
    const float rowHeight = Rects::SizeOf(buttonsRect.Get()).y;
    // A 300 by 40 title over a 140-high row gives a frame of 560 by 342, with the row at -149.
    Rects::SetSize(backgroundImage->Rect(), {title.x + 130 + 130, title.y + 67 + 42 + rowHeight + 53});
    Rects::SetY(titleRect_.Get(), -67);
    Rects::SetY(buttonsRect.Get(), -67 - title.y - 42);
}

void Kidslock::OnShaken() {
    ++wrongCount_;
    // Counting from zero, the first two wrong answers bring a new question and the third leaves.
    if (wrongCount_ <= 2) {
        ResetQuestion();
        return;
    }
    // As if the exit button were pressed: the caller's exit callback, then the auto-close.
    if (exitButton) exitButton->onComplete.Invoke();
}

PopupBase* PopupExtension::CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow,
                                                const std::string& green, const std::string& blue,
                                                PopupCallback successCallback, int track, bool canRewind) {
    PopupBase* popup = PopupManager::Instance().CreatePopup(EType::Kidslock, {}, track, canRewind);
    if (popup == nullptr) return nullptr;
    if (auto* lock = dynamic_cast<Kidslock*>(popup)) {
        lock->SetQuestion(titleTextContents, yellow, green, blue);
        lock->SetCircle1Sprite(kidslockCircleYellowSprite);
        lock->SetCircle2Sprite(kidslockCircleGreenSprite);
        lock->SetCircle3Sprite(kidslockCircleBlueSprite);
        lock->AddListenerSuccess(std::move(successCallback));
    }
    return popup;
}

}  // namespace Norvu::Module::Popup
