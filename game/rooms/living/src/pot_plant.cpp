/*
 * Lets the player drag a dead plant out of its pot and into the bin. A press records where the
 * plant and the pointer are, a drag stretches the plant until PullOut detaches it, and a release
 * either lets it settle back or throws it. PotPlantCollision is a second way to the throw, for a
 * held plant that touches its target layer. Each gesture also stops or re-arms the scene's idle
 * hint.
 */
#include "game/rooms/living/pot_plant.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot_scene.h"

using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

namespace {

// Collider size once the plant is out, larger than the 1.4 by 2.0 touch box it has in the pot.
constexpr engine::Vec2 kPulledBox{3.5f, 3.0f};

void ArmHint() {
    if (PotScene* scene = PotScene::Instance())
        scene->SetNonTouchSequence();
}

}  // namespace

// Only an upward pull counts: a pointer level with or below the press point gives 0, so a drag
// cannot squash the plant.
float PotPlant::Stretch(float pressY, float pointerY) {
    return std::max((pointerY - pressY) * kStretchPerUnit, 0.0f);
}

void PotPlant::StartAdditional() {
    CommonControlObject::StartAdditional();
    // The collision child reaches the plant through this link; while it is unset, its contacts do
    // nothing.
    if (potPlantCollision)
        potPlantCollision->plant = this;
}

void PotPlant::Pressed(UserInput* input) {
    CommonControlObject::Pressed(input);
    Owner().SetLocalScale(engine::Vec3::One());
    _posOrg = Owner().Position();
    _posPickOrg = InputManager::Instance().GetInputWorldPosition();
    _isPullPlaying = false;
    if (PotScene* scene = PotScene::Instance())
        scene->KillNonTouchSequence();
}

void PotPlant::Dragged(UserInput* /*input*/) {
    if (_isPicked)
        return;
    // Pins the plant to where it stood at the press, so that until it comes loose a drag shows
    // only as stretch.
    Owner().SetPosition(_posOrg);
    const float stretch = Stretch(_posPickOrg.y, InputManager::Instance().GetInputWorldPosition().y);
    Owner().SetLocalScale({1, 1 + stretch, 1});
    if (!_isPullPlaying) {
        _isPullPlaying = true;
        GameSounds::Effect(kPullSound);
    }
    if (stretch >= kPullOutStretch)
        PullOut();
}

void PotPlant::PullOut() {
    _isPicked = true;
    activity_kit::Show(particle);
    GameSounds::StopEffect(kPullSound);
    GameSounds::Effect("living_2_dead_plant_out");
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>()) {
        box->SetSize(kPulledBox);
        box->SetOffset({0, 0});
    }
    Owner().SetParent(nullptr, true);
    Owner().SetLocalScale({1, 1.2f, 1});
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::tween::Sequence(tweens)
        .Append(engine::tween::Scale(tweens, Owner(), engine::Vec3{1, 0.7f, 1}, 0.2f))
        .Append(engine::tween::Scale(tweens, Owner(), engine::Vec3{1, 1, 1}, 0.2f))
        .SetTarget(engine::Ref<engine::Object>(&Owner()));
    if (PotScene* scene = PotScene::Instance())
        scene->ShowTrashBin();
    SetSortingOrder(4);
}

void PotPlant::Released(UserInput* input) {
    // Read before the base call, so the choice below rests on the state at release. A bin contact
    // that already threw the plant has cleared isPressed, and no second throw is tried.
    const bool wasPressed = isPressed;
    CommonControlObject::Released(input);
    GameSounds::StopEffect(kPullSound);
    if (_isPicked) {
        if (wasPressed)
            ThrowFlower();
    } else {
        GameSounds::StopRowSound(kPullSound);
        GameSounds::RowSound("living_2_dead_plant_put");
        engine::TweenManager& tweens = GetEngine().Tweens();
        engine::tween::Sequence(tweens)
            .Append(engine::tween::Scale(tweens, Owner(), engine::Vec3{1, 0.7f, 1}, 0.15f))
            .Append(engine::tween::Scale(tweens, Owner(), engine::Vec3{1, 1, 1}, 0.15f))
            .SetTarget(engine::Ref<engine::Object>(&Owner()));
    }
    ArmHint();
}

void PotPlant::ThrowFlower() {
    // Only a plant the child holds and has pulled out goes to the bin, and only once: a release
    // and a bin contact in the same frame must not throw it twice.
    if (_isThrown || !_isPicked)
        return;
    _isThrown = true;
    isPressed = false;
    if (userInput)
        userInput->SetEnabled(false);
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    SetSortingOrder(2);
    PotScene* scene = PotScene::Instance();
    if (scene != nullptr) {
        auto& list = scene->listObjectFlower;
        // Drops this plant and any empty references before the hint is armed again, so the next
        // hint cannot pick a plant that is on its way to the bin.
        list.erase(std::remove_if(
                       list.begin(), list.end(),
                       [this](const engine::Ref<engine::Object>& o) { return !o || o.Get() == &Owner(); }),
                   list.end());
        scene->ThrowFlower(Owner());
    }
    ArmHint();
}

void PotPlant::SetSortingOrder(int order) {
    if (auto* sprite = Owner().GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingOrder(order);
}

void PotPlantCollision::OnCollisionAdditional() {
    if (plant && plant->isPressed && plant->_isPicked)
        plant->ThrowFlower();
}
