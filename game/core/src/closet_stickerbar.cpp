/*
 * Runs the closet's sticker tray and the stickers in it, on top of ScrollingTray and
 * ScrollingTrayItem. The tray slides in and out, switches touch for itself and its items together,
 * and holds the callbacks the scene supplies. A sticker reaches those callbacks through Tray():
 * pressing shows the guide, releasing hides it and locks the tray, and TryPlace asks the scene
 * whether the drop counts. An accepted sticker plays its put animation and then leaves the tray;
 * one that returns becomes active again on landing.
 */
#include "game/core/closet_stickerbar.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;

// Out of range positions, emptied slots and items of another type all give null.
ClosetSticker* ClosetStickerbar::Sticker(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return dynamic_cast<ClosetSticker*>(listItem[static_cast<size_t>(position)].Get());
}

void ClosetStickerbar::StartAdditional() {
    ScrollingTray::StartAdditional();
    if (!inOutObject)
        inOutObject = Owner().GetComponent<InOutObject>();
}

// Without an InOutObject an empty sequence is returned, so callers can chain on the result either
// way.
engine::Tween ClosetStickerbar::MoveIn() {
    GameSounds::RowSound("bedroom_3_bar_appear");
    if (!inOutObject)
        return tw::Sequence(GetEngine().Tweens());
    return inOutObject->MoveIn(kMoveInSeconds);
}

// Touch goes off before the slide starts, so no sticker can be picked up from a leaving tray.
engine::Tween ClosetStickerbar::MoveOut() {
    Inactivate(true);
    GameSounds::RowSound("bedroom_3_bar_disappear");
    if (!inOutObject)
        return tw::Sequence(GetEngine().Tweens());
    return inOutObject->MoveOut();
}

// The pulse is kept so that KillNonTouchStickerBar can end it; one handle is held, that of the
// latest call.
engine::Tween ClosetStickerbar::SetNontouchStickerbar() {
    seqNontouch = NontouchPulse();
    return seqNontouch;
}

void ClosetStickerbar::KillNonTouchStickerBar() {
    seqNontouch.Kill(true);
}

// The flag reaches the tray alone. Items get false, so switching the tray off does not ask them to
// act as released.
void ClosetStickerbar::Inactivate(bool bReleased) {
    ScrollingTray::Inactivate(bReleased);
    for (const engine::Ref<ScrollingTrayItem>& item : listItem)
        if (item)
            item->Inactivate(false);
}

void ClosetStickerbar::Activate() {
    ScrollingTray::Activate();
    for (const engine::Ref<ScrollingTrayItem>& item : listItem)
        if (item)
            item->Activate();
}

void ClosetStickerbar::OnSettled() {
    engine::LogInfo("a");
    Activate();
}

void ClosetStickerbar::PlayGuideSound() {
    GameSounds::RowSound("bedroom_3_cloth_guide");
}

void ClosetStickerbar::OnBodyPressed() {
    if (sceneHooks.killHint)
        sceneHooks.killHint();
}

void ClosetStickerbar::OnBodyReleased() {
    if (sceneHooks.rearmHint)
        sceneHooks.rearmHint();
}

// Null when the sticker has no tray or sits in another kind of tray; callers check before use.
ClosetStickerbar* ClosetSticker::Tray() const {
    return dynamic_cast<ClosetStickerbar*>(stickerbar.Get());
}

void ClosetSticker::StartAdditional() {
    ScrollingTrayItem::StartAdditional();
    if (!renderingObject)
        renderingObject = Owner().GetComponent<RenderingObject>();
    if (renderingObject)
        renderingObject->Init();
    restScale = Owner().LocalScale();
}

void ClosetSticker::SetMaskInteraction(engine::MaskInteraction mask) {
    if (renderingObject)
        renderingObject->SetMaskInteraction(mask);
}

// The guide callback is told whether the sticker's index lies below kClothesBelow, which splits
// the items into two groups.
void ClosetSticker::OnPressExtras() {
    if (renderingObject)
        renderingObject->BringForward();
    if (ClosetStickerbar* tray = Tray(); tray != nullptr && tray->showGuide)
        tray->showGuide(index < ClosetStickerbar::kClothesBelow);
    GameSounds::RowSound("bedroom_3_cloth_select");
}

void ClosetSticker::OnPullOutExtras() {
    if (renderingObject)
        renderingObject->BringForward();
}

// Sticker and tray are both locked here, so no second drag can begin while the drop is being
// decided.
void ClosetSticker::PrepareRelease() {
    ClosetStickerbar* tray = Tray();
    if (tray != nullptr && tray->hideGuide)
        tray->hideGuide();
    Inactivate(false);
    if (tray != nullptr)
        tray->Inactivate(false);
}

// True means the drop was accepted, not that it has finished: removal waits for the put animation.
// Without a tray or an accepts callback the answer is false.
bool ClosetSticker::TryPlace(engine::Object& place) {
    ClosetStickerbar* tray = Tray();
    if (tray == nullptr || !tray->accepts || !tray->accepts(*this, place))
        return false;
    engine::Ref<ClosetSticker> self(this);
    // Runs after the animation, when the sticker may already be gone, hence the Ref. Drawing order
    // is restored first, since RemoveItem takes the sticker out of the tray.
    const auto done = [self] {
        if (!self)
            return;
        self->PutBackOrder();
        if (ClosetStickerbar* bar = self->Tray())
            bar->RemoveItem(*self);
    };
    if (!tray->put) {
        done();
        return true;
    }
    tw::Sequence(GetEngine().Tweens()).Append(tray->put(*this, place)).AppendCallback(done);
    return true;
}

void ClosetSticker::AfterReleaseOutcome() {
    if (ClosetStickerbar* tray = Tray(); tray != nullptr && tray->sceneHooks.rearmHint)
        tray->sceneHooks.rearmHint();
}

void ClosetSticker::OnReturnStarted() {
    GameSounds::RowSound("bedroom_3_cloth_put");
}

void ClosetSticker::PutBackOrder() {
    if (renderingObject)
        renderingObject->PutBack();
}

// Undoes the sticker's own lock from PrepareRelease; the base class finishes its landing first.
void ClosetSticker::OnReturnLanded() {
    ScrollingTrayItem::OnReturnLanded();
    Activate();
}
