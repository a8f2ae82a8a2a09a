/*
 * Runs the detergent choice in the laundry game: a bar slides in, the player drags one sticker to
 * the machine, and the result decides what follows. The bar hands each sticker a callback that
 * switches the whole bar on or off, so releasing one sticker locks them all. A miss or a wrong
 * colour ends in FlyBack, which unlocks the bar, while a match pours, hides bar and sticker and
 * moves the scene to its Button state. Show must run before stickers are used, because it installs
 * that callback through Init.
 */
#include "game/rooms/bathroom/laundry_stickerbar.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;

void LaundryStickerbar::OnStart() {
    if (!_inout)
        _inout = Owner().GetComponent<InOutObject>();
}

void LaundryStickerbar::Init() {
    // The callback outlives this call, so it holds a Ref and checks it instead of keeping a raw
    // pointer.
    engine::Ref<LaundryStickerbar> self(this);
    for (const auto& box : listSticker)
        if (box)
            box->Init([self](bool on) {
                if (self)
                    self->SetActivate(on);
            });
}

engine::Tween LaundryStickerbar::Show() {
    // Runs when Show is called, not when the sequence plays, so the stickers are back in their
    // places before the bar moves in.
    Init();
    engine::Ref<LaundryStickerbar> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bathroom_3_bar_appear"); });
    if (_inout)
        seq.Append(_inout->MoveIn(0.5f));
    // Stickers become usable only after the slide, so none can be picked up from a moving bar.
    seq.AppendCallback([self] {
        if (self)
            self->SetActivate(true);
    });
    return seq;
}

engine::Tween LaundryStickerbar::Hide() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bathroom_3_bar_disappear"); });
    if (_inout)
        seq.Append(_inout->MoveOut());
    return seq;
}

void LaundryStickerbar::SetActivate(bool activate) {
    for (const auto& box : listSticker)
        if (box) {
            if (activate)
                box->Activate();
            else
                box->Inactivate(false);
        }
}

void LaundrySticker::StartAdditional() {
    CommonControlObject::StartAdditional();
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
    _inout = Owner().GetComponent<InOutObject>();
}

void LaundrySticker::Init(std::function<void(bool)> actionActivate) {
    // Puts back a sticker that an earlier pour left at the machine.
    Owner().SetLocalPosition(_localPosOrg);
    _actionActivate = std::move(actionActivate);
}

engine::Tween LaundrySticker::Hide() {
    if (_inout)
        return _inout->MoveOut(0.5f);
    // Lasts as long as the MoveOut above, so the caller's sequence keeps its timing without an
    // InOutObject.
    return tw::Interval(GetEngine().Tweens(), 0.5f);
}

void LaundrySticker::OnPressedAdditional() {
    // World position at the moment of the press; FlyBack returns the sticker here.
    _posOrg = Owner().Position();
    LaundryScene* scene = LaundryScene::Instance();
    if (scene != nullptr && scene->machine)
        scene->machine->OpenCase();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    Effect("bathroom_3_detergent_select");
    if (actionPress)
        actionPress(true);
}

// Extends the sequence it is given, so the caller can put its own steps, such as the wrong-action
// shake, ahead of the flight.
void LaundrySticker::FlyBack(engine::Tween before) {
    engine::Ref<LaundrySticker> self(this);
    before.AppendCallback([] { Effect("bathroom_3_detergent_put"); });
    before.Append(CommonOwn::MoveParabola(Owner(), _posOrg, 0.3f));
    // Unlocks the bar only once the sticker has landed, so no other can be grabbed during the
    // flight.
    before.AppendCallback([self] {
        if (self && self->_actionActivate)
            self->_actionActivate(true);
    });
}

void LaundrySticker::OnReleasedAdditional() {
    if (actionPress)
        actionPress(false);
    // Locks the bar before any outcome is chosen; the pouring branch never unlocks it.
    if (_actionActivate)
        _actionActivate(false);
    LaundryScene* scene = LaundryScene::Instance();
    engine::TweenManager& m = GetEngine().Tweens();
    // The later branches use overObject and scene->machine unchecked and rely on this test having
    // covered them.
    const bool onMachine = isOver && overObject && scene != nullptr && scene->machine;
    if (!onMachine) {
        FlyBack(tw::Sequence(m));
    } else if (isWhite != scene->machine->isWhite) {
        engine::Tween seq = tw::Sequence(m);
        seq.AppendCallback([] { Effect("bathroom_3_detergent_fail"); });
        seq.Append(CommonOwn::WrongAction(Owner()));
        FlyBack(seq);
    } else {
        for (const auto& input : scene->stickerInputs)
            if (input)
                input->SetEnabled(false);
        engine::Ref<LaundrySticker> self(this);
        engine::Tween seq = tw::Sequence(m);
        seq.Append(tw::Move(m, Owner(), overObject->Position() + kPourOffset, 0.2f));
        seq.AppendCallback([self] {
            Effect("bathroom_3_detergent");
            if (self && self->_anim)
                self->_anim->SetAnimation(0, "sprinkle", false);
        });
        seq.AppendInterval(kSprinkleSeconds);
        seq.AppendCallback([self] {
            if (self && self->_anim)
                self->_anim->SetAnimation(0, "idle", false);
        });
        seq.AppendInterval(kIdleSeconds);
        if (scene->stickerbar)
            seq.Append(scene->stickerbar->Hide());
        seq.Join(Hide());
        seq.AppendInterval(0.5f);
        // Looks the scene up again, as it may be gone by the time the pour has ended.
        seq.AppendCallback([] {
            if (LaundryScene* s = LaundryScene::Instance())
                s->SetState(LaundryScene::State::Button);
        });
    }
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}
