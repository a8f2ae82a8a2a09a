/*
 * Drives two rubbing gestures by turning `circle` about z and copying the pivot's world position
 * to the handle on each tween update. The handle takes over the position but not the rotation. The
 * back-and-forth guide waits in a routine and then leaves a tagged yoyo sequence running, while
 * the full-turn guide keeps its looping sequence in sequence_. Both stop steps set the circle back
 * to zero rotation, and both StartHandGuide methods stop before starting, so a restart begins from
 * that angle.
 */
#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/hands_guide/hands_guide_variants.h"

namespace Norvu::Module::HandsGuide {
namespace {

// With radius 2 the circle gets scale 2 on each axis and the handle starts at local (0, 2, 0);
// once a turn runs, FollowPivot overrides that position.
void SetUpCircle(const engine::Ref<engine::Object>& circle, const engine::Ref<engine::Object>& handle, float radius) {
    if (circle) circle->SetLocalScale({radius, radius, radius});
    if (handle) handle->SetLocalPosition({0, radius, 0});
}

void FollowPivot(const engine::Ref<engine::Object>& handle, const engine::Ref<engine::Object>& pivot) {
    if (handle && pivot) handle->SetPosition(pivot->Position());
}

}  // namespace

void HandsGuideCircle::OnCreate() {
    HandsGuide::OnCreate();
    MakeAudio(audioClip);
    RememberTrail(trailRenderer);
    SetUpCircle(circle, handle, radius);
}

void HandsGuideCircle::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StopStep();
    StartStep();
}

void HandsGuideCircle::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopStep();
}

void HandsGuideCircle::Follow() { FollowPivot(handle, pivot); }

void HandsGuideCircle::StartStep() {
    if (loop) {
        RunRoutine(Loop());
        return;
    }
    if (!circle) return;
    engine::Ref<HandsGuideCircle> self(this);
    auto& tweens = GetEngine().Tweens();
    engine::tween::Sequence(tweens)
        .SetId(engine::TweenId(tweenId))
        .AppendCallback([self] { if (self && self->trailRenderer) self->trailRenderer->Clear(); })
        .Append(engine::tween::LocalRotateZ(tweens, *circle, rotateAngle, rotateDuration, engine::RotateMode::FullTurns)
                    .OnUpdate([self] { if (self) self->Follow(); }))
        .AppendInterval(rotateDuration);
}

engine::Routine HandsGuideCircle::Loop() {
    // The wait is a fixed second; startDelay plays no part in this guide.
    co_await engine::WaitSeconds(1);
    // Tested after the wait because the circle may have gone meanwhile, and it is dereferenced
    // below.
    if (!circle) co_return;
    engine::Ref<HandsGuideCircle> self(this);
    auto& tweens = GetEngine().Tweens();
    // The routine ends once this is built, so from then on StopStep reaches the gesture through
    // tweenId. With the defaults, a forward pass turns for 1 s and rests for 3 s; the backward
    // pass plays that in reverse, resting first, so the hand stays 6 s at the far end.
    engine::tween::Sequence(tweens)
        .SetId(engine::TweenId(tweenId))
        .AppendCallback([self] {
            if (!self) return;
            if (self->trailRenderer) self->trailRenderer->Clear();
            self->PlaySound();
        })
        .Append(engine::tween::LocalRotateZ(tweens, *circle, rotateAngle, rotateDuration, engine::RotateMode::FullTurns)
                    .OnUpdate([self] { if (self) self->Follow(); }))
        .AppendInterval(loopInterval)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void HandsGuideCircle::StopStep() {
    HandsGuide::StopStep();
    if (circle) circle->SetLocalEuler({0, 0, 0});
}

void HandsGuideAllSide::OnCreate() {
    HandsGuide::OnCreate();
    SetUpCircle(circle, handle, radius);
}

void HandsGuideAllSide::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StopStep();
    StartStep();
}

void HandsGuideAllSide::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopStep();
}

// The circle must exist, which StartStep checks. Linear easing keeps the speed even across
// repetitions, and at 360 degrees each turn ends at the angle it began from, so looping shows no
// jump.
engine::Tween HandsGuideAllSide::Turn() {
    engine::Ref<HandsGuideAllSide> self(this);
    return engine::tween::LocalRotateZ(GetEngine().Tweens(), *circle, -rotateAngle, rotateDuration,
                                       engine::RotateMode::Add)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([self] { if (self) FollowPivot(self->handle, self->pivot); });
}

void HandsGuideAllSide::StartStep() {
    if (!circle) return;
    if (!loop) {
        Turn();  // not stored: the stop step does not reach it
        return;
    }
    sequence_ = engine::tween::Sequence(GetEngine().Tweens()).SetId(engine::TweenId(tweenId)).Append(Turn()).SetLoops(-1);
}

void HandsGuideAllSide::StopStep() {
    // The base step is not called: this guide runs no routine, and the handle is enough to end the
    // looping sequence.
    if (sequence_.IsActive()) sequence_.Kill();
    sequence_ = {};
    if (circle) circle->SetLocalEuler({0, 0, 0});
}

}  // namespace Norvu::Module::HandsGuide
