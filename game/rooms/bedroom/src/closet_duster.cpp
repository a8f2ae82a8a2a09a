/*
 * Runs the dusting step: a held duster wipes patches until all of them are clear, then asks the
 * scene for step 2. OnAdd passes a touch to the patch, the patch counts its own wipes, and after
 * the last one it calls back into ClosetDuster::DustOff, which counts finished patches. The shake
 * animation and its dust cloud run beside this as a coroutine and do not affect the counting.
 */
#include "game/rooms/bedroom/closet_duster.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bedroom/closet_scene.h"

namespace tw = engine::tween;

void ClosetDust::OnStart() {
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    if (!_boxCollider)
        _boxCollider = Owner().GetComponent<engine::Collider2D>();
}

// The action is called once in a patch's life, after the wipe that reaches kDustOffs; the action
// given with an earlier wipe is dropped. Since _isRemovable stays false until the delayed call
// ends, at most one such call is pending per patch.
void ClosetDust::DustOff(std::function<void()> action) {
    // Closed for a second after each dust-off; a cleared patch never counts again.
    if (!_isRemovable || nCount >= kDustOffs)
        return;
    _isRemovable = false;
    ++nCount;
    // nCount has already been raised here, so the last wipe fades to 0 and the ones before it to
    // half.
    if (_rendering)
        _rendering->DoFade(nCount >= kDustOffs ? 0.0f : 0.5f, kFadeSeconds);
    GameSounds::RowSound("bedroom_3_dusty");
    engine::Ref<ClosetDust> self(this);
    tw::DelayedCall(GetEngine().Tweens(), kClosedSeconds, [self, action = std::move(action)] {
        if (!self)
            return;
        self->_isRemovable = true;
        if (self->nCount != kDustOffs)
            return;
        // The collider goes off only when the closed time is over, just before the patch reports
        // itself clear.
        if (self->_boxCollider)
            self->_boxCollider->SetEnabled(false);
        engine::LogInfo("DustOffDone" + std::to_string(self->nCount));
        if (action)
            action();
    });
}

void ClosetDuster::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_collision)
        _collision = Owner().GetComponent<CollisionObject>();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    engine::Ref<ClosetDuster> self(this);
    if (_collision)
        _collision->actionAdd = [self] {
            if (self)
                self->OnAdd();
        };
}

engine::Tween ClosetDuster::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("bedroom_3_dusty_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween ClosetDuster::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("bedroom_3_dusty_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

void ClosetDuster::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    ClosetScene* scene = ClosetScene::Instance();
    if (scene)
        scene->KillNonTouchSequence();
    if (_isFirst) {
        _isFirst = false;
        if (scene && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
    GameSounds::RowSound("bedroom_3_dusty_select");
}

void ClosetDuster::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (ClosetScene* scene = ClosetScene::Instance())
        scene->SetNonTouchSequence();
}

void ClosetDuster::OnAdd() {
    // A duster that is merely sliding in or out wipes nothing; it has to be held.
    if (!isPressed || !_collision)
        return;
    if (engine::Object* last = _collision->GetLast())
        if (auto* dust = last->GetComponent<ClosetDust>()) {
            engine::Ref<ClosetDuster> self(this);
            dust->DustOff([self] {
                if (self)
                    self->DustOff();
            });
        }
    StartRoutine(CShake());
}

// Several touches may each start this routine. The first to pass the frame wait sets
// _isPlayingEffect, and the others see it and end, so one shake plays at a time. The local Ref is
// tested after each wait because the duster may be destroyed in between.
engine::Routine ClosetDuster::CShake() {
    engine::Ref<ClosetDuster> self(this);
    co_await engine::NextFrame();
    if (!self || self->_isPlayingEffect)
        co_return;
    self->_isPlayingEffect = true;
    if (self->_rendering)
        self->_rendering->SetAnimation("shake", false, false, 0);
    activity_kit::SetRate(self->particle, kDustRate);
    co_await engine::WaitSeconds(self->_rendering ? self->_rendering->GetAnimationEnd() : 0);
    if (!self)
        co_return;
    if (self->_rendering)
        self->_rendering->SetAnimation("idle", false, false, 0);
    activity_kit::SetRate(self->particle, 0);
    self->_isPlayingEffect = false;
    // The flag is cleared above before this restart, or the new routine would stop at its own
    // check. The shake thus repeats while the held duster is still over something.
    if (self->isPressed && self->_collision && self->_collision->GetLast() != nullptr)
        self->StartRoutine(self->CShake());
}

void ClosetDuster::DustOff() {
    ++countDustOff;
    engine::LogInfo("countDustOff " + std::to_string(countDustOff));
    // With ten patches the tenth report gives 10 > 9 and moves on. SetStep refuses step 2 unless
    // step 1 is running.
    if (countDustOff > ClosetScene::kDust - 1)
        if (ClosetScene* scene = ClosetScene::Instance())
            scene->SetStep(2);
}
