/*
 * Turns the sun's beam toward the finger and makes the pot under it bloom. A press saves the
 * beam's position, dragging restores it and changes only the rotation, and the frame step acts on
 * the pot last found by a collision.
 */
#include "game/rooms/living/sun_light.h"

#include <cmath>

#include "framework/input/input_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/sun_scene.h"

using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

// The angle is measured counter-clockwise from straight up, then turned by 180 so that straight
// down is 0. A finger at (2, 1.7) gives -135, so 45; one at (-2, 1.7) gives 135, so 315, the same
// as -45.
float SunLight::AngleFor(engine::Vec2 finger) {
    const float a = std::atan2(-finger.x, finger.y - kPivot.y) * 57.29578f;
    if (a > 0 && a < 110)
        return 360 - kLimitDegrees;
    // Straight above the pivot falls in neither band; it holds the right-hand limit.
    if (a > -110 && a <= 0)
        return kLimitDegrees;
    return a + 180;
}

void SunLight::PlaySun(const char* animation) {
    if (animationSun)
        animationSun->SetAnimation(0, animation, true);
}

void SunLight::OnPressedAdditional() {
    _posisionOrgianl = Owner().Position();
    _mousePositionStart = InputManager::Instance().GetInputWorldPosition();
    PlaySun("game01_livingroom/light");
    if (SunScene* scene = SunScene::Instance())
        scene->KillNonTouchSequence();
}

void SunLight::Dragged(UserInput* /*input*/) {
    Owner().SetPosition(_posisionOrgianl);
    const engine::Vec2 finger = InputManager::Instance().GetInputWorldPosition().XY();
    Owner().SetLocalEuler({0, 0, AngleFor(finger)});
}

// The pot stays stored after the beam leaves it, which is why OnFrame also asks for isOver.
void SunLight::OnCollisionAdditional() {
    if (overObject)
        _potSun = overObject->GetComponent<PotSun>();
}

void SunLight::OnFrame() {
    if (isOver && isPressed && _potSun)
        _potSun->Bloom();
    // One shine sound plays at a time; its end clears the flag, and a beam still held starts the
    // next.
    if (isPressed && !_isPlayingEffect) {
        _isPlayingEffect = true;
        engine::Ref<SunLight> self(this);
        GameSounds::Effect(kShineSound, [self] {
            if (self)
                self->OnEffectFinished();
        });
    }
}

void SunLight::OnReleasedAdditional() {
    PlaySun("game01_livingroom/idle");
    if (SunScene* scene = SunScene::Instance())
        scene->SetNonTouchSequence();
}
