/*
 * Runs the plunger step in two phases, told apart by isStick. First the player drags the plunger
 * to the drain, where a collision sticks it and Settle moves it into place; a release before that
 * flies it back. Then each upward pull drives the "up" animation and lifts the ball by hand, and a
 * release rewinds both. Pulling past the animation's end sets off Boom, which sends plunger and
 * ball away and moves the scene to Cleaner.
 */
#include "game/rooms/bathroom/toilet_plunger.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "game/rooms/bathroom/toilet_slide.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Input::InputManager;

namespace {
constexpr const char* kPullSound = "bathroom_1_plunger_pull";
constexpr const char* kUp = "up";
// The ball rises a fifth of the pull, which is 0.4 x the time "up" shows for it.
constexpr float kTimePerPull = 0.5f;
constexpr float kBallPerTime = 0.4f;

void KillBallPulse(engine::Object* ball) {
    if (ball == nullptr)
        return;
    // The pulse loops without end and may stop at any size, so the scale is set back by hand.
    ball->GetEngine().Tweens().KillTarget(ball, false);
    ball->SetLocalScale(Vec3::One());
}
}  // namespace

void ToiletPlunger::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (ToiletScene* scene = ToiletScene::Instance())
        _tamiHand = scene->tamiHand;
    _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
    // World position at rest; the pull and the rewind both place the ball relative to it.
    if (trBall)
        _ballPosOrg = trBall->Position();
}

engine::Tween ToiletPlunger::Show() {
    return toilet_slide::In(GetEngine(), _inOut.Get(), "bathroom_1_plunger_appear");
}

engine::Tween ToiletPlunger::Hide() {
    return toilet_slide::Out(GetEngine(), _inOut.Get(), "bathroom_1_plunger_disappear");
}

// Length of "up", or 0 without skeleton data or that animation, in which case any upward pull is
// enough for Boom.
float ToiletPlunger::UpLength() const {
    if (!_animation || !_animation->DataPtr())
        return 0;
    const auto* up = _animation->Data().FindAnimation(kUp);
    return up != nullptr ? up->duration : 0;
}

void ToiletPlunger::OnPressedAdditional() {
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    GameSounds::Effect("bathroom_1_plunger_select");
    engine::TweenManager& m = GetEngine().Tweens();
    if (!isStick) {
        // Ends the hand's earlier slide first, so two slides never move it at once.
        _seqTamiHand.Kill(true);
        if (_tamiHand)
            _seqTamiHand = CommonOwn::InOutVertical(*_tamiHand, false, ToiletScene::kHandDistance);
        if (trBall)
            tw::Scale(m, *trBall, 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
        // A stuck plunger gets a short scale pulse, with the scale set to one before and after so
        // that repeated presses cannot add up.
        engine::Ref<engine::Object> self(&Owner());
        auto unit = [self] {
            if (self)
                self->SetLocalScale(Vec3::One());
        };
        tw::Sequence(m)
            .AppendCallback(unit)
            .Append(CommonOwn::Scaling(Owner(), true, 0.1f))
            .AppendCallback(unit);
        if (_animation) {
            _animation->SetAnimation(0, kUp, false);
            // Freezes the animation, as its time follows the pull and not the clock.
            _animation->SetTimeScale(0);
        }
    }
    _posOrg = Owner().Position();
    // Reference point for the pull: Dragged measures only how far the pointer has risen since this
    // press.
    _mouseOrg = InputManager::Instance().GetInputWorldPosition();
}

void ToiletPlunger::OnCollisionAdditional() {
    if (isStick || !overObject)
        return;
    // Set before Inactivate below, so that the release takes the stuck path and does not fly the
    // plunger back to where it was picked up.
    isStick = true;
    // The settle switches the input on at its end; the release below must not rewind meanwhile.
    settling_ = true;
    Inactivate(true);
    // The endless pulse belongs to the first phase and would otherwise go on while the ball is
    // being pulled.
    KillBallPulse(trBall.Get());
    Settle(overObject->Position());
}

// Straightens the plunger while moving it above the drain, then lowers it onto the drain. Only the
// final callback hands it back to the player.
engine::Tween ToiletPlunger::Settle(Vec3 drain) {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<ToiletPlunger> self(this);
    engine::Tween seq = tw::Sequence(m);
    seq.Append(tw::Rotate(m, Owner(), Vec3{}, kSettleMove));
    seq.Join(tw::Move(m, Owner(), drain + kAboveDrain, kSettleMove));
    seq.Append(tw::Move(m, Owner(), drain + kOnDrain, kSettleMove));
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->isBiggerOnClick = false;
        GameSounds::Effect("bathroom_1_plunger_stick");
        if (self->_animation)
            self->_animation->SetAnimation(0, "stick", false);
        if (self->trBall)
            CommonOwn::Scaling(*self->trBall, true, 0.1f);
        // Cleared before Activate, so a release in the next phase rewinds normally.
        self->settling_ = false;
        if (ToiletScene* scene = ToiletScene::Instance()) {
            // Needed here because a release while stuck returns before it reaches its own call.
            scene->SetNonTouchSequence();
            if (self->trBall)
                activity_kit::CopyAt(
                    engine::Ref<engine::Object>(scene->ParticleTemplate(ToiletScene::kPlungerStick)),
                    self->trBall->Position());
        }
        self->Activate();
    });
    return seq;
}

void ToiletPlunger::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (!isStick || boomed_)
        return;
    // Undoes any drag movement; the stuck plunger stays put and only its animation stretches.
    Owner().SetPosition(_posOrg);
    // Pulling down counts as 0.
    const float d = std::max(InputManager::Instance().GetInputWorldPosition().y - _mouseOrg.y, 0.0f);
    if (_animation) {
        _animation->SetAnimation(0, kUp, false);
        _animation->SetTimeScale(0);
        // With "up" 1 second long, a pull of 1 shows time 0.5 and lifts the ball 0.2; a pull of 2
        // reaches the end of the animation, and anything beyond that triggers Boom.
        _animation->SetTrackTime(0, d * kTimePerPull);
    }
    if (trBall)
        trBall->SetPosition(_ballPosOrg + Vec3{0, d / 5, 0});
    StartRoutine(CPlayPullEffect());
    if (d > 2 * UpLength())
        Boom();
}

void ToiletPlunger::Boom() {
    // Set first, so later drags are ignored and a release starts no rewind while the plunger
    // leaves.
    boomed_ = true;
    engine::TweenManager& m = GetEngine().Tweens();
    ToiletScene* scene = ToiletScene::Instance();
    if (trBall)
        CommonOwn::Scaling(*trBall, true, 0.1f);
    GameSounds::StopEffect(kPullSound);
    GameSounds::Effect("bathroom_1_plunger_boom");
    if (scene != nullptr && trBall)
        activity_kit::CopyAt(engine::Ref<engine::Object>(scene->ParticleTemplate(ToiletScene::kPlungerBoom)),
                             trBall->Position());
    Inactivate(false);
    if (scene != nullptr && scene->waterFront)
        scene->waterFront->SetSlotFade("water_dirty_front", 0, 0.5f);
    engine::Tween seq = tw::Sequence(m).Append(tw::MoveY(m, Owner(), kLeaveY, 1));
    // Keeps the ball's height above the plunger: with the plunger at 1 and the ball at 1.5, the
    // ball ends at kLeaveY + 0.5.
    if (trBall)
        seq.Join(tw::MoveY(m, *trBall, trBall->Position().y - Owner().Position().y + kLeaveY, 1));
    seq.AppendCallback([] {
        if (ToiletScene* s = ToiletScene::Instance())
            s->SetState(ToiletScene::State::Cleaner);
    });
}

void ToiletPlunger::OnReleasedAdditional() {
    if (isStick) {
        // No rewind while settling, when its Activate would hand the plunger over too early, nor
        // after Boom, when the plunger is leaving.
        if (!settling_ && !boomed_)
            StartRoutine(CRewind());
        return;
    }
    GameSounds::Effect("bathroom_1_plunger_put");
    // Stays inactive until the flight back is over, so it cannot be caught in the air.
    CommonControlObject::Inactivate(false);
    _seqTamiHand.Kill(true);
    if (_tamiHand)
        _seqTamiHand = CommonOwn::InOutVertical(*_tamiHand, true, ToiletScene::kHandDistance);
    engine::Ref<ToiletPlunger> self(this);
    CommonOwn::MoveParabola(Owner(), _posOrg, kFlyBack).OnComplete([self] {
        if (self)
            self->Activate();
    });
    KillBallPulse(trBall.Get());
    if (ToiletScene* scene = ToiletScene::Instance())
        scene->SetNonTouchSequence();
}

// Plays the pull backwards in real time: released at 0.8, the animation takes 0.8 seconds to
// return while the ball sinks from 0.32 to 0. Input stays off until then.
engine::Routine ToiletPlunger::CRewind() {
    CommonControlObject::Inactivate(false);
    float t = 0;
    engine::TrackEntry* entry = _animation ? _animation->GetCurrent(0) : nullptr;
    // Without a valid track entry t stays 0, and the plunger is active again on the next frame
    // with the ball at rest.
    if (entry != nullptr && entry->Valid())
        t = std::min(entry->TrackTime(), entry->Duration());
    for (;;) {
        co_await engine::NextFrame();
        // Held at 0, so a long frame cannot push the ball below its resting place.
        t = std::max(t - GetEngine().Time().DeltaTime(), 0.0f);
        if (_animation && _animation->GetCurrent(0) != nullptr)
            _animation->SetTrackTime(0, t);
        if (trBall)
            trBall->SetPosition(_ballPosOrg + Vec3{0, kBallPerTime * t, 0});
        if (t <= 0) {
            Activate();
            co_return;
        }
    }
}

// Dragged starts this on every call while pulling, and _isPullPlaying is the flag those runs
// share.
engine::Routine ToiletPlunger::CPlayPullEffect() {
    return GameSounds::EffectOneAtATime(kPullSound, _isPullPlaying);
}
