/*
 * Runs the tray of pool toys: it slides in and out, switches its toys on and off together, blinks
 * the guides and decides when the toy step is over. Most removals are left to the base tray, but
 * the tube and fountain toys go through HoldAfterRemoval, which switches the tray off, opens a
 * popup and waits. The popup's end calls ClearTube or ClearFountain, which set their flag and call
 * Resume. Resume switches the tray on again and calls CheckDone, which slides it out and reports
 * to the scene once the list is empty and both flags are set.
 */
#include "game/rooms/garden/pool_stickerbar.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_popups.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/src/pool_slide.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {

constexpr float kGuideBlinkSeconds = 0.5f;

// The scene is looked up at each call, so these hooks do nothing while there is no scene.
void KillHint() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->KillNonTouchSequence();
}

void RearmHint() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
}

}  // namespace

void PoolStickerBar::StartAdditional() {
    ScrollingTray::StartAdditional();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    sceneHooks.killHint = KillHint;
    sceneHooks.rearmHint = RearmHint;
    HideGuide();
}

void PoolStickerBar::Init(std::function<void()> action) {
    _actionClear = std::move(action);
    InitStickerbar();
    engine::Ref<PoolStickerBar> self(this);
    for (int i = 0; i < Count(); ++i)
        if (PoolSticker* toy = Sticker(i))
            toy->Init([self](bool active) {
                if (self)
                    self->SetActiveLeft(active);
            });
}

// `position` counts along listItem. It is not the toy's own `index`, which picks its pool size and
// guide.
PoolSticker* PoolStickerBar::Sticker(int position) const {
    if (position < 0 || position >= Count())
        return nullptr;
    return dynamic_cast<PoolSticker*>(listItem[static_cast<size_t>(position)].Get());
}

engine::Tween PoolStickerBar::MoveIn() {
    return pool_slide::In(GetEngine(), _inOut.Get(), "yard_2_tools_bar_appear");
}

engine::Tween PoolStickerBar::MoveOut() {
    return pool_slide::Out(GetEngine(), _inOut.Get(), "yard_2_tools_bar_disappear");
}

void PoolStickerBar::PlayGuideSound() {
    GameSounds::RowSound("yard_2_tools_guide");
}

// An open popup takes the hint away from the toys, and the tube's comes before the fountain's. If
// the popup's handle or hose is missing, only the guide sound plays. The result is stored in
// seqNontouch so that KillNonTouchStickerBar can stop it.
engine::Tween PoolStickerBar::SetNontouchStickerbar() {
    const bool tubeOpen = tubePopup && tubePopup->IsShowing();
    const bool fountainOpen = !tubeOpen && fountainPopup && fountainPopup->IsShowing();
    if (tubeOpen || fountainOpen) {
        engine::Ref<PoolStickerBar> self(this);
        seqNontouch = tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
            if (self)
                self->PlayGuideSound();
        });
        if (tubeOpen && handle)
            seqNontouch.Append(handle->Nontouch());
        if (fountainOpen && hose)
            seqNontouch.Append(hose->NonTouch());
        return seqNontouch;
    }
    seqNontouch = NontouchPulse();
    return seqNontouch;
}

void PoolStickerBar::KillNonTouchStickerBar() {
    seqNontouch.Kill(true);
}

void PoolStickerBar::SetActiveLeft(bool active) {
    for (const engine::Ref<ScrollingTrayItem>& item : listItem) {
        if (!item)
            continue;
        if (active) {
            item->Activate();
        } else {
            item->Inactivate(false);
        }
    }
}

void PoolStickerBar::Inactivate(bool bReleased) {
    ScrollingTray::Inactivate(bReleased);
    SetActiveLeft(false);
}

void PoolStickerBar::Activate() {
    ScrollingTray::Activate();
    SetActiveLeft(true);
}

void PoolStickerBar::OnBodyPressed() {
    KillHint();
}

void PoolStickerBar::OnBodyReleased() {
    RearmHint();
}

// Returns false for the other toys, with nothing changed. For these two it returns true and the
// tray stays off until Resume. Every path of the delayed call that still has a tray leads to
// ClearTube or ClearFountain, through the popup or directly; without that the tray would stay off.
bool PoolStickerBar::HoldAfterRemoval(int kind) {
    if (kind != kTubeToy && kind != kFountainToy)
        return false;
    Inactivate(false);
    engine::Ref<PoolStickerBar> self(this);
    tw::DelayedCall(GetEngine().Tweens(), kPopupPause, [self, kind] {
        if (!self)
            return;
        if (kind == kTubeToy) {
            if (self->tubePopup) {
                self->tubePopup->Open([self] {
                    if (self)
                        self->ClearTube();
                });
            } else {
                self->ClearTube();  // no popup authored: nothing to wait for
            }
        } else if (self->fountainPopup) {
            self->fountainPopup->Open([self] {
                if (self)
                    self->ClearFountain();
            });
        } else {
            self->ClearFountain();
        }
    });
    return true;
}

// Activate has to come before the settling block, since it would switch the toys straight back on.
void PoolStickerBar::Resume() {
    Activate();
    StartScrolling();
    // Three toys left and not yet settled: off until the snap, as after any removal.
    if (Count() == 6 && !isLessThenThree)
        BlockForSettling();
    CheckDone();
}

void PoolStickerBar::ClearTube() {
    // Set before Resume, because CheckDone runs inside it: if this was the last toy, a later flag
    // would leave the step unfinished.
    _isTubeDone = true;
    Resume();
}

void PoolStickerBar::ClearFountain() {
    _isFountainDone = true;
    Resume();
    if (PoolScene* scene = PoolScene::Instance())
        scene->Spawn(PoolScene::kFountainDone, kFountainEffectAt);
}

void PoolStickerBar::CheckDone() {
    const bool done = Count() == 0 && _isTubeDone && _isFountainDone;
    engine::LogInfo(std::string("pool toys done: ") + (done ? "true" : "false"));
    if (!done || finished_)
        return;
    // Both popups lead here through Resume, so this flag keeps the closing sequence, and with it
    // the scene's clear callback, to a single run.
    finished_ = true;
    engine::Ref<PoolStickerBar> self(this);
    tw::Sequence(GetEngine().Tweens())
        .AppendInterval(0.5f)
        .Append(MoveOut())
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            if (self && self->_actionClear)
                self->_actionClear();
        });
}

void PoolStickerBar::ShowGuide(int index) {
    if (index < 0 || index >= static_cast<int>(listGuide.size()) || !listGuide[static_cast<size_t>(index)])
        return;
    engine::SpriteRenderer& guide = *listGuide[static_cast<size_t>(index)];
    guide.SetEnabled(true);
    // Restores full alpha, since HideGuide can stop a fade halfway. The fade takes 0.5 seconds
    // down and 0.5 back up, so one blink lasts a second, and it loops until HideGuide kills it.
    guide.SetColor({1, 1, 1, 1});
    tw::FadeSprite(GetEngine().Tweens(), guide, 0, kGuideBlinkSeconds).SetLoops(-1, engine::LoopType::Yoyo);
}

void PoolStickerBar::HideGuide() {
    for (const engine::Ref<engine::SpriteRenderer>& guide : listGuide) {
        if (!guide)
            continue;
        // The blink has no end of its own, so it is killed before the guide is switched off.
        GetEngine().Tweens().KillTarget(guide.Get(), false);
        guide->SetEnabled(false);
    }
}
