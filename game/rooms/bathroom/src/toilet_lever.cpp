/*
 * Turns a drag on the toilet lever into a rotation and flushes when it is pulled far enough. The
 * pointer's direction from the pivot gives the angle, the lever keeps the lowest one reached
 * during the press, and passing kFlushAngle starts the flush effects. When the splash animation
 * has run its length, the scene goes to Finish.
 */
#include "game/rooms/bathroom/toilet_lever.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_scene.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Input::InputManager;

// A pointer level with the pivot on its right gives 0, one diagonally below right gives atan2 =
// -135 and so -45, and one almost straight below nears -90. Above or to the left, the sum is
// positive and clamps to 0.
float ToiletLever::AngleFor(Vec3 pivot, Vec3 pointer) {
    const float a = 90 + std::atan2(pivot.x - pointer.x, pointer.y - pivot.y) * 57.29578f;
    return std::clamp(a, -90.0f, 0.0f);
}

// Return time at 0.45 seconds per 80 degrees. An angle of -80 wraps to 280, leaving a turn of 80
// and 0.45 seconds; an angle of 0 leaves 360, which counts as already home and takes no time.
float ToiletLever::ReturnSeconds(float worldDegrees) {
    float z = std::fmod(worldDegrees, 360.0f);
    if (z < 0)
        z += 360;
    const float turn = 360 - z;
    return turn < 359 ? turn * 0.45f / 80 : 0;
}

void ToiletLever::OnPressedAdditional() {
    if (ToiletScene* scene = ToiletScene::Instance())
        scene->KillNonTouchSequence();
    _posOrg = Owner().LocalPosition();
    _bestAngle = 0;
}

void ToiletLever::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (!trPivot)
        return;
    const float a = AngleFor(trPivot->Position(), InputManager::Instance().GetInputWorldPosition());
    // Holds the handle in place, so dragging turns the pivot and does not move the lever away.
    Owner().SetLocalPosition(_posOrg);
    // The lever never swings back up during a press, even if the pointer does.
    _bestAngle = std::min(_bestAngle, a);
    trPivot->SetLocalEuler({0, 0, _bestAngle});
    if (a < kFlushAngle) {
        Inactivate(true);
        PlayFlush();
    }
}

void ToiletLever::OnReleasedAdditional() {
    if (ToiletScene* scene = ToiletScene::Instance())
        scene->SetNonTouchSequence();
    if (!trPivot)
        return;
    engine::TweenManager& m = GetEngine().Tweens();
    tw::Scale(m, *trPivot, 1.0f, 0.1f);
    tw::Rotate(m, *trPivot, Vec3{}, ReturnSeconds(trPivot->Euler().z));
}

void ToiletLever::PlayFlush() {
    flushed_ = true;
    GameSounds::RowSound("bathroom_1_particle_02");
    if (ToiletScene* scene = ToiletScene::Instance(); scene != nullptr && trPivot)
        activity_kit::CopyAt(engine::Ref<engine::Object>(scene->ParticleTemplate(ToiletScene::kFlush)),
                             trPivot->Position());
    engine::TweenManager& m = GetEngine().Tweens();
    if (trToilet)
        tw::ShakePosition(m, *trToilet, 1, trToilet->Position() + Vec3{-0.08f, 0, 0}, 10, 90, true);
    GameSounds::Effect("bathroom_1_lever");
    // Stays 0 without a splash animation, so the scene still reaches Finish.
    float length = 0;
    if (animationFlush)
        length = animationFlush->SetAnimation(0, "splash", false).Duration();
    engine::Ref<ToiletLever> self(this);
    tw::DelayedCall(m, length, [self] {
        if (self)
            self->SplashFinished();
    });
}

void ToiletLever::SplashFinished() {
    if (ToiletScene* scene = ToiletScene::Instance())
        scene->SetState(ToiletScene::State::Finish);
}
