/*
 * Mimes drags between startSpot and endSpot, first placing the hand at the start with basicSpr.
 * The one-way guide lays its gesture out at absolute times in one sequence, which Loop repeats as
 * a tagged tween after startDelay. The two-way guide loops in a routine instead, changing
 * direction after each leg, and uses a tagged sequence for its single run. In both loops the trail
 * is on while the hand moves and off before the next leg or repetition.
 */
#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/hands_guide/hands_guide_variants.h"

namespace Norvu::Module::HandsGuide {
namespace {

// A missing spot yields a default Vec3, so callers need not test for one.
engine::Vec3 SpotPosition(const engine::Ref<engine::Object>& spot) {
    return spot ? spot->Position() : engine::Vec3{};
}

}  // namespace

void HandsGuideDrag::OnCreate() {
    HandsGuide::OnCreate();
    MakeAudio(audioClip);
    RememberTrail(trailRenderer);
}

void HandsGuideDrag::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StartStep();
}

void HandsGuideDrag::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopStep();
}

void HandsGuideDrag::StartStep() {
    if (handle) handle->SetPosition(SpotPosition(startSpot));
    SetSprite(handle, basicSpr);
    if (loop)
        RunRoutine(Loop());
    else
        Gesture(false);
}

engine::Routine HandsGuideDrag::Loop() {
    co_await engine::WaitSeconds(startDelay);
    // The routine ends here while the tween goes on. StopStep therefore needs both of its means:
    // the routine handle during the wait, the tag afterwards.
    Gesture(true).SetId(engine::TweenId(tweenId)).SetLoops(-1);
}

// withSound marks the looping form: it adds the sound and the rest of loopInterval at the end.
// Tagging and looping are left to the caller.
engine::Tween HandsGuideDrag::Gesture(bool withSound) {
    auto& tweens = GetEngine().Tweens();
    engine::Ref<HandsGuideDrag> self(this);
    // With the defaults the press falls at 0.3 s, the move starts at 0.6 s and ends at 1.6 s. The
    // fade-in lasts until 1.0 s, so it overlaps the start of the move.
    const float hold = spriteChangeDelay;
    const float move = hold + moveStartDelay;
    const float end = move + moveDuration;
    engine::Tween seq = engine::tween::Sequence(tweens).SetTarget(engine::Ref<engine::Identifiable>(this));
    // Each repetition has to undo the last one, which left the hand at the end spot with holdSpr.
    seq.InsertCallback(0, [self] {
           if (!self) return;
           if (self->handle) self->handle->SetPosition(SpotPosition(self->startSpot));
           SetSprite(self->handle, self->basicSpr);
       })
        .Insert(0, Fade(HandRenderer(handle), 1, 1))
        .InsertCallback(hold, [self, withSound] {
            if (!self) return;
            if (withSound) self->PlaySound();
            SetSprite(self->handle, self->holdSpr);
            self->Trail(true);
        });
    // The end position is fixed when the sequence is built, whereas the start position is read
    // again at each repetition.
    if (handle) seq.Insert(move, engine::tween::Move(tweens, *handle, SpotPosition(endSpot), moveDuration));
    // The trail goes off before the hand jumps back to the start, so no line is drawn across the
    // return.
    seq.InsertCallback(end, [self] {
           if (self) self->Trail(false);
       })
        .Insert(end, Fade(HandRenderer(handle), 0, fadeOutDuration));
    // The rest runs beside the fade-out, so one repetition takes end + loopInterval.
    if (withSound) seq.Insert(end, engine::tween::Interval(tweens, loopInterval));
    // The curve bends the time of the whole sequence, on top of the easing that each fade already
    // has.
    return Ease(seq);
}

void HandsGuideDragTwoSide::OnCreate() {
    HandsGuide::OnCreate();
    MakeAudio(audioClip);
    RememberTrail(trailRenderer);
}

void HandsGuideDragTwoSide::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StartStep();
}

void HandsGuideDragTwoSide::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopStep();
}

void HandsGuideDragTwoSide::StartStep() {
    if (handle) handle->SetPosition(SpotPosition(startSpot));
    SetSprite(handle, basicSpr);
    if (loop) {
        RunRoutine(Loop());
        return;
    }
    if (!handle) return;
    auto& tweens = GetEngine().Tweens();
    engine::Ref<HandsGuideDragTwoSide> self(this);
    Trail(true);
    // Both positions are read once for the single run; Loop reads its target anew for each leg.
    const engine::Vec3 start = SpotPosition(startSpot);
    const engine::Vec3 end = SpotPosition(endSpot);
    engine::tween::Sequence(tweens)
        .SetId(engine::TweenId(tweenId))
        .AppendInterval(startDelay)
        .AppendCallback([self] { if (self) SetSprite(self->handle, self->basicSpr); })
        .AppendInterval(spriteChangeDelay)
        .AppendCallback([self] { if (self) SetSprite(self->handle, self->holdSpr); })
        .AppendInterval(moveStartDelay)
        .Append(engine::tween::Move(tweens, *handle, end, moveDuration))
        .Append(engine::tween::Move(tweens, *handle, start, moveDuration))
        .AppendInterval(moveDuration)
        .Append(engine::tween::Move(tweens, *handle, start, moveDuration))
        .Append(engine::tween::Move(tweens, *handle, start, moveDuration));
}

engine::Routine HandsGuideDragTwoSide::Loop() {
    co_await engine::WaitSeconds(startDelay);
    SetSprite(handle, basicSpr);
    co_await engine::WaitSeconds(spriteChangeDelay);
    SetSprite(handle, holdSpr);
    co_await engine::WaitSeconds(moveStartDelay);
    // With the defaults the first leg starts after 1 + 0.3 + 0.3 = 1.6 s and ends at 2.6 s; the
    // leg back starts at 5.6 s. The sound accompanies only the legs toward the end spot.
    bool towardEnd = true;
    while (true) {
        Trail(true);
        if (towardEnd) PlaySound();
        // An untagged move: the stop step lets it finish.
        if (handle)
            engine::tween::Move(GetEngine().Tweens(), *handle, SpotPosition(towardEnd ? endSpot : startSpot), moveDuration);
        // The move is not awaited, so this wait must match its duration, or the trail would be cut
        // off early or left on late.
        co_await engine::WaitSeconds(moveDuration);
        Trail(false);
        towardEnd = !towardEnd;
        co_await engine::WaitSeconds(loopInterval);
    }
}

}  // namespace Norvu::Module::HandsGuide
