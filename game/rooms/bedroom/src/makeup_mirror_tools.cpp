/*
 * The spray draws into `bubble` and the towel into `mask` while they are dragged, and a polling
 * routine in each tool decides when its surface is finished. The spray's check moves the scene to
 * Wipe; the towel's check fades what is left and moves it to PutAway a second later. Pressing
 * either tool stops the scene's idle hint, and releasing it arms the hint again. The scene puts
 * the MoveIn and MoveOut tweens into its own step sequences.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"

namespace tw = engine::tween;
using GameSounds::RowSound;

// The spray and the towel: the two tools of the mirror.

namespace {

void SlideHandOut(MakeupScene* scene, bool switchOff) {
    if (scene == nullptr || !scene->tamiHand)
        return;
    engine::Ref<InOutObject> hand = scene->tamiHand;
    engine::Tween out = hand->MoveOut();
    // The spray passes false because the hand slides in again for the towel. The towel passes
    // true, and the hand is then switched off, but only once its slide has ended; the captured Ref
    // shows whether it still exists by then.
    if (switchOff)
        out.OnComplete([hand] {
            if (hand)
                hand->Owner().SetActive(false);
        });
}

engine::Tween Slide(engine::TweenManager& m, const char* sound, const engine::Ref<InOutObject>& inOut,
                    bool in) {
    // As a callback inside the sequence, the sound plays when a step reaches this slide, not when
    // the tween is built. `sound` is kept as a bare pointer, so it must outlive the tween, as
    // string literals do.
    engine::Tween seq = tw::Sequence(m).AppendCallback([sound] { RowSound(sound); });
    if (inOut)
        seq.Append(in ? inOut->MoveIn(0.5f) : inOut->MoveOut());
    return seq;
}

}  // namespace

void MakeupCleaner::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    StartRoutine(CCheckDone());
}

engine::Tween MakeupCleaner::MoveIn() {
    return Slide(GetEngine().Tweens(), "bedroom_2_detergent_appear", _inOut, true);
}

engine::Tween MakeupCleaner::MoveOut() {
    return Slide(GetEngine().Tweens(), "bedroom_2_detergent_disappear", _inOut, false);
}

engine::Routine MakeupCleaner::CCheckDone() {
    // Waits before the first check and ends with the first true, so the step change is asked for
    // once.
    do
        co_await engine::WaitSeconds(kCheckSeconds);
    while (!CheckDone());
}

bool MakeupCleaner::CheckDone() {
    if (!bubble || !bubble->IsClear())
        return false;
    bubble->StartRoutine(bubble->CChangeRest());
    if (MakeupScene* scene = MakeupScene::Instance())
        scene->SetStep(MakeupScene::Wipe);
    return true;
}

void MakeupCleaner::OnPressedAdditional() {
    tw::RotateZ(GetEngine().Tweens(), Owner(), kPressAngle, 0.1f);
    if (bubble)
        bubble->DrawStart(Owner().Position(), offset);
    if (_rendering)
        _rendering->SetAnimation("spray", true, false, 0);
    MakeupScene* scene = MakeupScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    RowSound("bedroom_2_detergent_select");
    if (_isFirst) {
        _isFirst = false;
        SlideHandOut(scene, false);
    }
}

void MakeupCleaner::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (bubble)
        bubble->Draw(Owner().Position(), offset);
    RowSound("bedroom_2_detergent_spread");
}

void MakeupCleaner::OnReleasedAdditional() {
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    if (MakeupScene* scene = MakeupScene::Instance())
        scene->SetNonTouchSequence();
    GameSounds::StopRowSound("bedroom_2_detergent_spread");
    Owner().SetRotation(engine::Quat::Identity());
}

void MakeupCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    StartRoutine(CCheckDone());
    StartRoutine(CDirtFade());
    SetDirt(0);
}

engine::Tween MakeupCloth::MoveIn() {
    if (!_isInit) {
        _isInit = true;
        if (_rendering) {
            _rendering->SetAttachment(kDirtSlot, kDirtSlot);
            _rendering->SetSlotFade(kDirtSlot, 0, 0);
        }
    }
    return Slide(GetEngine().Tweens(), "bedroom_2_towel_appear", _inOut, true);
}

engine::Tween MakeupCloth::MoveOut() {
    return Slide(GetEngine().Tweens(), "bedroom_2_towel_disappear", _inOut, false);
}

void MakeupCloth::SetDirt(float rate) {
    // NaN is caught first because std::clamp would not turn it into a usable alpha; other rates
    // are cut to the range, so 1.2 gives 1 and -0.1 gives 0.
    const float alpha = std::isnan(rate) ? 0 : std::clamp(rate, 0.0f, 1.0f);
    if (_rendering)
        _rendering->SetSlotFade(kDirtSlot, alpha, 0);
}

engine::Routine MakeupCloth::CCheckDone() {
    do
        co_await engine::WaitSeconds(kCheckSeconds);
    while (!CheckDone());
}

engine::Routine MakeupCloth::CDirtFade() {
    // Has no end of its own: the towel keeps taking the mask's current rate as its dirt, so it
    // looks dirtier the more has been wiped.
    for (;;) {
        co_await engine::WaitSeconds(kDirtSeconds);
        if (mask)
            SetDirt(mask->GetRate());
    }
}

bool MakeupCloth::CheckDone() {
    // The negated greater-than makes a NaN rate count as not yet clean; a rate exactly at
    // kClearRate does not pass either.
    if (!mask || !(mask->GetRate() > kClearRate))
        return false;
    Inactivate(true);
    MakeupScene* scene = MakeupScene::Instance();
    if (scene != nullptr) {
        if (scene->cleaner && scene->cleaner->bubble)
            scene->cleaner->bubble->DoFade(0);
        if (scene->doodle)
            tw::FadeSprite(GetEngine().Tweens(), *scene->doodle, 0, 1);
    }
    // The wait gives the doodle's fade time to finish before the towel leaves. The scene is looked
    // up again inside the callback because it can be gone by then.
    tw::DelayedCall(GetEngine().Tweens(), 1, [] {
        if (MakeupScene* s = MakeupScene::Instance())
            s->SetStep(MakeupScene::PutAway);
    });
    return true;
}

void MakeupCloth::OnPressedAdditional() {
    if (mask)
        mask->DrawStart(Owner().Position(), offset);
    if (_rendering)
        _rendering->SetAnimation("move", true, false, 0);
    MakeupScene* scene = MakeupScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    RowSound("bedroom_2_towel_select");
    if (_isFirst) {
        _isFirst = false;
        SlideHandOut(scene, true);
    }
}

void MakeupCloth::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (mask && mask->Draw(Owner().Position(), offset))
        StartRoutine(ClothEffect());
}

void MakeupCloth::OnReleasedAdditional() {
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    if (MakeupScene* scene = MakeupScene::Instance())
        scene->SetNonTouchSequence();
}

engine::Routine MakeupCloth::ClothEffect() {
    // Strokes share one countdown: each call refills `_clothEffect`, but only a call that found it
    // used up switches the emission on and stays. A stroke arriving with 0.1 s left just puts the
    // time back to kEmissionSeconds and returns.
    const float before = _clothEffect;
    _clothEffect = kEmissionSeconds;
    if (before > 0)
        co_return;
    SetClothEmission(kEmissionRate);
    for (;;) {
        co_await engine::NextFrame();
        _clothEffect -= GetEngine().Time().DeltaTime();
        if (_clothEffect <= 0)
            break;
    }
    _clothEffect = 0;
    SetClothEmission(0);
}

void MakeupCloth::SetClothEmission(float value) {
    activity_kit::SetRate(particle, value);
}
