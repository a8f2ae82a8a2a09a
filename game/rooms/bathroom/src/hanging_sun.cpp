/*
 * Moves the sun through its one appearance: in, light on, across the line, and out. The scene
 * appends MoveIn to its sequence, calls SetLight on arrival and MoveOut after a pause. Leaving is
 * triggered by enough contacts with hung clothes or by the end of the crossing, whichever is
 * first, and both go through ScheduleLeave so that it happens once. Leave then reports back
 * through the callback given to MoveOut.
 */
#include "game/rooms/bathroom/hanging_sun.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;

namespace {

constexpr float kLightFade = 0.5f;
constexpr float kSwingDegrees = 2;
constexpr float kSwingFirst = 0.25f;
constexpr float kSwingSeconds = 0.5f;

}  // namespace

// The light picture starts fully transparent, ready for the fade in SetLight.
void HangingSun::OnStart() {
    if (rendererSunLight) {
        engine::Color colour{1, 1, 1, 0};
        rendererSunLight->SetColor(colour);
    }
}

engine::Tween HangingSun::MoveIn() {
    engine::TweenManager& m = GetEngine().Tweens();
    return tw::Sequence(m)
        .Append(tw::MoveX(m, Owner(), kInPlace.x, kEntrySeconds).SetEase(engine::Ease::InQuad))
        .Join(tw::MoveY(m, Owner(), kInPlace.y, kEntrySeconds).SetEase(engine::Ease::OutQuad));
}

// The contact area and the swing start when the fade ends, so clothes do not dry under a light
// that is still appearing.
void HangingSun::SetLight() {
    if (_animation)
        _animation->SetAnimation(0, "game01_livingroom/light", true);
    engine::Ref<HangingSun> self(this);
    auto lightUp = [self] {
        if (!self)
            return;
        if (self->_collider2D)
            self->_collider2D->SetEnabled(true);
        if (!self->trPivot)
            return;
        engine::TweenManager& m = self->GetEngine().Tweens();
        engine::Ref<engine::Object> pivot = self->trPivot;
        // The first stroke goes from the middle to +2 degrees in 0.25 seconds, then the endless
        // yoyo covers the 4 degrees between +2 and -2 in 0.5 seconds. Both average 8 degrees per
        // second.
        self->swing_ = tw::LocalRotateZ(m, *pivot, kSwingDegrees, kSwingFirst).OnComplete([self, pivot] {
            if (self && pivot)
                self->swing_ =
                    tw::LocalRotateZ(self->GetEngine().Tweens(), *pivot, -kSwingDegrees, kSwingSeconds)
                        .SetLoops(-1, engine::LoopType::Yoyo);
        });
    };
    // Without a light picture the same 0.5 second delay applies, so the timing does not change.
    if (rendererSunLight)
        tw::FadeSprite(GetEngine().Tweens(), *rendererSunLight, 1, kLightFade).OnComplete(lightUp);
    else
        tw::DelayedCall(GetEngine().Tweens(), kLightFade, lightUp);
}

void HangingSun::MoveOut(std::function<void()> actionDone) {
    _actionDone = std::move(actionDone);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<HangingSun> self(this);
    // A crossing that ends short of the contacts still lets the sun leave, so the scene ends.
    crossing_ = tw::Sequence(m)
                    .Append(tw::MoveX(m, Owner(), kOutPlace.x, kCrossSeconds).SetEase(engine::Ease::OutQuad))
                    .Join(tw::MoveY(m, Owner(), kOutPlace.y, kCrossSeconds).SetEase(engine::Ease::InQuad))
                    .AppendCallback([self] {
                        if (self)
                            self->ScheduleLeave();
                    });
}

void HangingSun::OnContactEnter(const engine::Contact2D& /*contact*/) {
    ++_count;
    // Equality makes the contact that reaches the count the trigger; later ones are counted
    // without effect.
    if (_count == kContactsToLeave)
        ScheduleLeave();
}

void HangingSun::ScheduleLeave() {
    if (leaveCalled_)
        return;
    leaveCalled_ = true;
    engine::Ref<HangingSun> self(this);
    tw::DelayedCall(GetEngine().Tweens(), kLeaveDelay, [self] {
        if (self)
            self->Leave();
    }).SetUpdate(true);
}

void HangingSun::Leave() {
    leaving_ = true;
    GameSounds::StopEffect(kSound);
    if (_animation)
        _animation->SetAnimation(0, "game01_livingroom/idle", true);
    if (rendererSunLight)
        tw::FadeSprite(GetEngine().Tweens(), *rendererSunLight, 0, kLightFade);
    // The crossing and other tweens on the sun must be stopped before the exit begins, or two
    // movements would set its position at once.
    crossing_.Kill();
    engine::TweenManager& m = GetEngine().Tweens();
    m.KillTarget(&Owner());
    tw::Sequence(m)
        .Append(tw::MoveX(m, Owner(), kOutPlace.x, kLeaveSeconds).SetEase(engine::Ease::OutQuad))
        .Join(tw::MoveY(m, Owner(), kOutPlace.y, kLeaveSeconds).SetEase(engine::Ease::InQuad));
    // The callback runs as the exit starts, not when it ends, so the praise begins while the sun
    // is still moving away.
    if (_actionDone)
        _actionDone();
}
