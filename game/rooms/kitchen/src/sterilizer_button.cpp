/*
 * Starts the sterilizer when pressed and shows the pressed picture until the run ends. The press
 * moves SterilizerScene from Close to Move; the scene calls FinishMoving after the run to bring
 * the idle picture back.
 */
#include "game/rooms/kitchen/sterilizer_button.h"

#include "engine/core/object.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/sterilizer_scene.h"

void BtnSterilizer::StartAdditional() {
    CommonControlObject::StartAdditional();
    _renderer = Owner().GetComponent<engine::SpriteRenderer>();
}

void BtnSterilizer::ShowSprite(size_t index) {
    if (_renderer && index < listSprite.size())
        _renderer->SetSprite(listSprite[index]);
}

void BtnSterilizer::OnPressedAdditional() {
    // _isPressed is not cleared here or in FinishMoving, so one press is taken.
    if (SterilizerScene::state != SterilizerScene::State::Close || _isPressed)
        return;
    _isPressed = true;
    ShowSprite(1);
    if (SterilizerScene* scene = SterilizerScene::Instance())
        scene->SetState(SterilizerScene::State::Move);
    GameSounds::Effect("kitchen_1_washer_select");
    GameSounds::RowSound("kitchen_1_particle_07");
}

void BtnSterilizer::FinishMoving() {
    ShowSprite(0);
}
