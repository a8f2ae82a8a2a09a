/*
 * Gives the brush, dust piles, dustpan and rug stickers their behaviour, plus the blinking outline
 * that guides the child. While the brush is pressed, a new contact pushes the touched pile one
 * step towards the pan and plays a sweep; a pile that lands reports to the scene, which decides
 * whether the step is over. A released sticker either becomes the rug on the spot under it or
 * flies back to where it started. The parts find each other through RugScene::Instance() and carry
 * on without the scene when there is none.
 */
#include "game/rooms/playroom/rug_tools.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/rug_scene.h"

namespace tw = engine::tween;
using GameSounds::RowSound;

void BlinkOutline(engine::SpriteRenderer& outline, float seconds) {
    engine::Object& object = outline.Owner();
    object.SetActive(true);
    engine::TweenManager& m = outline.GetEngine().Tweens();
    // Ends an earlier blink on this object first; otherwise two endless tweens would write the
    // same colour. The alpha then goes back to 1, because the old blink may have stopped halfway.
    m.KillTarget(&object);
    outline.SetColor({1, 1, 1, 1});
    engine::Ref<engine::SpriteRenderer> blink(&outline);
    // Fades from 1 to 0 and back without end, so a full blink lasts twice the given seconds. The
    // target set at the end of the chain is what lets KillTarget find this tween later.
    tw::ToAlpha(
        m, [blink] { return blink ? blink->GetColor() : engine::Color{}; },
        [blink](engine::Color c) {
            if (blink)
                blink->SetColor(c);
        },
        0, seconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(engine::Ref<engine::Identifiable>(&object));
}

// The blink never ends by itself, so it has to be killed here as well as hidden. The colour stays
// wherever the fade had got to; BlinkOutline resets it.
void HideOutline(engine::SpriteRenderer& outline) {
    outline.GetEngine().Tweens().KillTarget(&outline.Owner());
    outline.Owner().SetActive(false);
}

void RugDust::OnStart() {
    if (!_collider)
        _collider = Owner().GetComponent<engine::Collider2D>();
}

// Moves the pile at most kStepLength towards the pan. nState is 0 while it is still on the floor,
// 1 during the move that reaches the pan and 2 once it lies there. A pile 2.5 step lengths away
// takes two full steps, then a third sweep covers the remaining half and sets the state to 1. A
// pile already at the pan also takes the short branch, which avoids dividing by a zero length.
void RugDust::SweepAway() {
    if (nState == 2)
        return;
    RugScene* scene = RugScene::Instance();
    if (scene == nullptr || !scene->dustPan)
        return;
    const engine::Vec3 d = scene->dustPan->Owner().Position() - Owner().Position();
    const float length = d.Length();
    engine::Vec3 move = d;
    if (length > kStepLength)
        move = d / length * kStepLength;
    else
        nState = 1;
    // Off until it lands: the contact ends, so the brush cannot push a pile on its way.
    if (_collider)
        _collider->SetEnabled(false);
    engine::Ref<RugDust> self(this);
    move_ = tw::Move(GetEngine().Tweens(), Owner(), Owner().Position() + move, kMoveSeconds)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([self] {
                    if (!self)
                        return;
                    // A pile still on the floor gets its collider back so it can be swept again.
                    // One that arrived keeps it off and becomes a child of the pan, so it leaves
                    // with the pan. The state must be settled before CheckDone is called, since
                    // that looks for state 2.
                    if (self->nState == 0) {
                        if (self->_collider)
                            self->_collider->SetEnabled(true);
                    } else if (self->nState == 1) {
                        if (RugScene* s = RugScene::Instance(); s && s->dustPan)
                            self->Owner().SetParent(&s->dustPan->Owner(), true);
                        self->nState = 2;
                    }
                    if (RugScene* s = RugScene::Instance())
                        s->CheckDone();
                });
}

void RugDustPan::OnStart() {
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween RugDustPan::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween RugDustPan::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    // The sound is part of the sequence, so it plays when the slide starts and not when the scene
    // builds the step.
    seq.AppendCallback([] { RowSound("playroom_5_tray_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(0.8f));
    return seq;
}

void RugBrush::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    engine::Ref<RugBrush> self(this);
    if (collision)
        collision->actionAdd = [self] {
            if (self)
                self->OnAdd();
        };
}

engine::Tween RugBrush::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween RugBrush::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

void RugBrush::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    RugScene* scene = RugScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    RowSound("playroom_5_brush_select");
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
}

void RugBrush::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (RugScene* scene = RugScene::Instance())
        scene->SetNonTouchSequence();
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    GameSounds::StopRowSound("playroom_5_brush");
    activity_kit::SetRate(particle, 0);
}

void RugBrush::OnAdd() {
    // Sliding in or merely lying over the dust sweeps nothing.
    if (!isPressed || !collision)
        return;
    // Just the latest contact is swept, but the sweep animation below starts for a contact that is
    // not dust too.
    if (engine::Object* last = collision->GetLast())
        if (auto* dust = last->GetComponent<RugDust>())
            dust->SweepAway();
    StartRoutine(CSweep());
}

// Plays one sweep with its sound and dust particles. Contacts that arrive while the animation is
// running stop at the name test, so neither the sound nor the wait is doubled.
engine::Routine RugBrush::CSweep() {
    engine::Ref<RugBrush> self(this);
    if (!_rendering || _rendering->GetAnimationName() == "sweep")
        co_return;
    _rendering->SetAnimation("sweep", false, false, 0);
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("playroom_5_brush", 1, false, 0);
    activity_kit::SetRate(particle, kDustRate);
    // The length is read after SetAnimation so that it belongs to the sweep. The brush may be gone
    // when the wait ends, hence the test of self before members are used.
    co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
    if (!self || !self->_rendering)
        co_return;
    self->_rendering->SetAnimation("idle", false, false, 0);
    activity_kit::SetRate(self->particle, 0);
}

void RugStcker::StartAdditional() {
    CommonControlObject::StartAdditional();
    fRateBiggerClick = kHeldScale;
    if (!_collisionObject)
        _collisionObject = Owner().GetComponent<CollisionObject>();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    // Remembered as the landing place for a rug dropped beside the spot. Being local, it stays
    // right when the parent moves.
    _localPosOrg = Owner().LocalPosition();
}

void RugStcker::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    RugScene* scene = RugScene::Instance();
    if (scene != nullptr) {
        scene->ShowRugGuide();
        scene->KillNonTouchSequence();
    }
    if (_rendering)
        _rendering->BringForward();
    RowSound("playroom_5_rug_select");
}

void RugStcker::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    RugScene* scene = RugScene::Instance();
    // The first object in the list decides where the rug goes, even when the sticker overlaps
    // several.
    if (_collisionObject && !_collisionObject->listOver.empty() && _collisionObject->listOver.front()) {
        LayOn(*_collisionObject->listOver.front());
        return;
    }
    // Switched off for the flight and on again after landing, so the child cannot grab the sticker
    // while the tween is moving it.
    Inactivate(false);
    RowSound("playroom_5_rug_put");
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<RugStcker> self(this);
    // Move and shrink share one duration, so the rug is back at normal size as it lands. PutBack
    // waits until then, which keeps the sticker drawn in front for the whole flight.
    flight_ = tw::Sequence(m)
                  .Append(CommonOwn::LocalMoveParabola(Owner(), _localPosOrg, kReturnSeconds))
                  .Join(tw::Scale(m, Owner(), engine::Vec3::One(), kReturnSeconds))
                  .AppendCallback([self] {
                      if (!self)
                          return;
                      if (self->_rendering)
                          self->_rendering->PutBack();
                      self->Activate();
                  });
    if (scene != nullptr) {
        scene->HideRugGuide();
        scene->SetNonTouchSequence();
    }
}

void RugStcker::LayOn(engine::Object& spot) {
    RugScene* scene = RugScene::Instance();
    if (auto* sprite = spot.GetComponent<engine::SpriteRenderer>()) {
        // A tween still running on the spot, such as a blink, would overwrite the full colour set
        // next.
        GetEngine().Tweens().KillTarget(&spot);
        sprite->SetColor({1, 1, 1, 1});
        sprite->SetSprite(spriteReal);
        CommonOwn::Scaling(spot, true, 0.08f);
    }
    if (scene != nullptr && scene->stickerBar)
        scene->stickerBar->Inactivate();
    DataMNG::Instance().rugIndexProgress = index;
    RowSound("playroom_5_rug_spread");
    // The index and sprite have been read by now, and what follows uses just the local scene
    // pointer, not members of the object being destroyed.
    GetEngine().Destroy(&Owner());
    if (scene != nullptr)
        scene->SetStep(3);
}
