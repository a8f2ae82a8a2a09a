/*
 * Steers the sterilizer through Open, Close, Move and Finish, with SetState making each change.
 * Open shows how to pull the door and waits for SterilizerHead to report it closed; Close waits
 * for the button; Move runs the machine for a fixed time and goes on to Finish, which loads the
 * next scene. A change first stops the running hint, and the two waiting steps arm a new one.
 * Hint, finger and steps share the door's animation, so its time scale is set to 0 to hold a pose
 * and back to 1 to play.
 */
#include "game/rooms/kitchen/sterilizer_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/sterilizer_button.h"
#include "game/rooms/kitchen/sterilizer_head.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::Analytics::AnalyticsManager;

namespace {

SterilizerHead* DoorOf(const engine::Ref<engine::SkeletonAnimation>& animation) {
    return animation ? animation->Owner().GetComponent<SterilizerHead>() : nullptr;
}

// The time scale may still be 0 from a freeze, and the animation would not move.
void PlayOnce(const engine::Ref<engine::SkeletonAnimation>& animation, const char* name) {
    if (!animation)
        return;
    animation->SetTimeScale(1);
    animation->SetAnimation(0, name, false);
}

}  // namespace

void SterilizerScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // Taken before a hint moves the arrow; hints start from it and PutArrowAway returns to it.
    if (arrow)
        _arrowPositionOriginal = arrow->LocalPosition();
}

void SterilizerScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Open);
}

void SterilizerScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void SterilizerScene::PutArrowAway() {
    if (!arrow)
        return;
    arrow->SetLocalPosition(_arrowPositionOriginal);
    arrow->SetActive(false);
}

void SterilizerScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    // In other states the door's animation belongs to the step. SetState sets state before calling
    // here, so moving to Close leaves the door shut.
    if (state != State::Open)
        return;
    if (animHead) {
        // Frozen on "close" where it stands; caught in the wiggle it stands open.
        if (animHead->CurrentAnimationName(0) == SterilizerHead::kClose) {
            // SetAnimation restarts at 0, so a half-closed door would jump open without the saved
            // time.
            const float t = animHead->TrackTime(0);
            animHead->SetAnimation(0, SterilizerHead::kClose, false);
            animHead->SetTrackTime(0, t);
        } else {
            animHead->SetAnimation(0, SterilizerHead::kClose, false);
        }
        animHead->SetTimeScale(0);
    }
    // The arrow's moves are a sequence of their own, not part of nonTouchSequence, so they have to
    // be killed separately.
    _nonTouchInner.Kill();
    _nonTouchInner = engine::Tween();
    PutArrowAway();
}

void SterilizerScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    switch (state) {
        case State::Open:
            nonTouchSequence.Append(ShowGuide());
            break;
        case State::Close:
            nonTouchSequence.AppendCallback([] { Effect("kitchen_1_washer_guide"); });
            if (rendererBtn)
                nonTouchSequence.Append(CommonOwn::NontouchScale(rendererBtn->Owner()));
            break;
        // These steps wait for no touch, so HintAgain is not reached and no hint repeats.
        case State::Move:
        case State::Finish:
            return;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

// The arrow drops by kArrowDrop, jumps back, drops again and is hidden, while the door plays
// "move" once. After kGuideSeconds the door is frozen at the start of the close animation, which
// is its open pose.
engine::Tween SterilizerScene::ShowGuide() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<SterilizerScene> self(this);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([self] {
        if (!self)
            return;
        Effect("kitchen_1_washer_door_guide");
        PlayOnce(self->animHead, "move");
        if (!self->arrow)
            return;
        engine::Object& arrow = *self->arrow;
        engine::TweenManager& tweens = self->GetEngine().Tweens();
        const engine::Vec3 start = self->_arrowPositionOriginal;
        const float low = start.y - kArrowDrop;
        arrow.SetActive(true);
        self->_nonTouchInner = tw::Sequence(tweens)
                                   .Append(tw::LocalMoveY(tweens, arrow, low, kArrowSeconds))
                                   .AppendCallback([self, start] {
                                       if (self && self->arrow)
                                           self->arrow->SetLocalPosition(start);
                                   })
                                   .Append(tw::LocalMoveY(tweens, arrow, low, kArrowSeconds))
                                   .AppendCallback([self] {
                                       if (self && self->arrow)
                                           self->arrow->SetActive(false);
                                   });
    });
    // Has to be shorter than "move", or SterilizerHead would take its end for a closed door.
    seq.AppendInterval(kGuideSeconds);
    seq.AppendCallback([self] {
        if (!self || !self->animHead)
            return;
        // A finger already on the door, or a door already swinging shut, keeps its pose.
        if (SterilizerHead* door = DoorOf(self->animHead);
            door != nullptr && (door->isPressed || door->_isDone))
            return;
        self->animHead->SetTimeScale(0);
        self->animHead->SetAnimation(0, SterilizerHead::kClose, false);
    });
    return seq;
}

void SterilizerScene::SetState(State next) {
    state = next;
    KillNonTouchSequence();
    switch (next) {
        case State::Open:
            // This first guide is not held in nonTouchSequence; the repeated hint is armed
            // separately by the next call.
            ShowGuide();
            SetNonTouchSequence();
            if (SterilizerHead* door = DoorOf(animHead))
                door->Activate();
            return;
        case State::Close:
            if (sterilizerParent)
                stepSequence_ = CommonOwn::Scaling(*sterilizerParent, true, kSquash);
            SetNonTouchSequence();
            return;
        case State::Move:
            stepSequence_ = RunStep();
            return;
        case State::Finish:
            stepSequence_ = FinishStep();
            return;
    }
    // Reached only with a value outside the four cases, as each of them returns.
    engine::LogError("SterilizerScene::SetState: state " + std::to_string(static_cast<int>(next)) +
                     " is out of range");
    ENGINE_ASSERT(false && "state");
}

// The step's length rests on kRunSeconds, not on the "on" animations, so a missing part does not
// hold it up.
engine::Tween SterilizerScene::RunStep() {
    engine::Ref<SterilizerScene> self(this);
    activity_kit::Show(particlePower);
    activity_kit::Show(particleSteam);
    Effect("kitchen_1_washer");
    for (const auto* part : {&animHead, &animBack, &animFront})
        PlayOnce(*part, "on");
    return tw::Sequence(GetEngine().Tweens()).AppendInterval(kRunSeconds).AppendCallback([self] {
        if (!self)
            return;
        if (self->btn)
            self->btn->FinishMoving();
        self->SetState(State::Finish);
    });
}

engine::Tween SterilizerScene::FinishStep() {
    activity_kit::Celebrate("", "kitchen_1_particle_08", particleFull);
    return tw::Sequence(GetEngine().Tweens()).AppendInterval(kFinishSeconds).AppendCallback([] {
        CommonOwn::LoadScene(kNextScene, false);
    });
}
