/*
 * Lets a seed be dragged onto a pot and planted there, or sends it back to where it was picked up.
 * Contacts during the drag remember the pot, and the release decides. Every release first switches
 * off all seeds of the scene, and the end of the following animation switches them on again,
 * unless both pots are now planted. The tween callbacks hold references and test them, because the
 * objects may be gone by then.
 */
#include "game/rooms/living/plant_seed.h"

#include "engine/core/engine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_scene.h"

using Norvu::Module::Input::UserInput;

namespace {

// Null both for an empty reference and for an object without a Pot.
Pot* PotOf(const engine::Ref<engine::Object>& object) {
    return object ? object->GetComponent<Pot>() : nullptr;
}

// Looks at the first two pots. A missing scene or pot counts as not planted, so the seed then
// flies home.
bool BothPlanted(const PotScene* scene) {
    if (scene == nullptr || scene->listPot.size() < 2 || !scene->listPot[0] || !scene->listPot[1])
        return false;
    return !scene->listPot[0]->isPlantable() && !scene->listPot[1]->isPlantable();
}

}  // namespace

void PlantSeed::StartAdditional() {
    CommonControlObject::StartAdditional();
    _renderer = Owner().GetComponent<engine::SkeletonRenderer>();
}

// Once isOver is set, the pot found first is kept even if the seed goes on to touch another.
// _objectPot is not cleared in these methods, so it counts only together with isOver.
void PlantSeed::OnContactStay(const engine::Contact2D& contact) {
    if (isOver)
        return;
    CommonControlObject::OnContactStay(contact);
    if (contact.otherObject && contact.otherLayer == layerOver)
        _objectPot = contact.otherObject;
}

void PlantSeed::Pressed(UserInput* input) {
    CommonControlObject::Pressed(input);
    // Both ways home, from a wrong drop and after planting, end at this point.
    _positionOriginal = Owner().Position();
    GameSounds::Effect("living_2_seed_select");
}

void PlantSeed::OnPressedAdditional() {
    // A held seed draws at 7, above resting seeds at 6; while planting it drops to 2.
    SetSortingOrder(7);
    if (potScene)
        potScene->KillNonTouchSequence();
}

void PlantSeed::Released(UserInput* input) {
    CommonControlObject::Released(input);
    if (potScene)
        for (const auto& seed : potScene->listObjectSticker)
            if (auto* s = seed ? seed->GetComponent<PlantSeed>() : nullptr)
                s->Inactivate(false);
    if (isOver)
        TryPlant();
    else
        WrongAction();
    if (potScene)
        potScene->SetNonTouchSequence();
}

// A pot that is already planted is treated like a miss.
void PlantSeed::TryPlant() {
    Pot* pot = PotOf(_objectPot);
    if (pot != nullptr && pot->isPlantable())
        Plant();
    else
        WrongAction();
}

void PlantSeed::WrongAction() {
    GameSounds::Effect("living_2_seed_put");
    PlayAnimation("idle");
    engine::Ref<PlantSeed> self(this);
    engine::Ref<PotScene> scene = potScene;
    engine::tween::Sequence(GetEngine().Tweens())
        .Append(CommonOwn::MoveParabola(Owner(), _positionOriginal, 0.3f))
        .AppendCallback([self, scene] {
            if (self)
                self->SetSortingOrder(6);
            // Runs even if this seed is gone, so the others do not stay switched off.
            ActivateAllSeeds(scene.Get());
        });
}

void PlantSeed::Plant() {
    Pot* pot = PotOf(_objectPot);
    if (pot == nullptr)
        return;
    engine::Ref<Pot> potRef(pot);
    // The pot takes the seed at once, before the animation, so the scene's own check runs now and
    // BothPlanted later sees the new state.
    pot->Plant(index);
    PlayAnimation("plant");
    SetSortingOrder(2);
    GameSounds::Effect("living_2_seed");
    engine::Ref<PlantSeed> self(this);
    engine::Ref<PotScene> scene = potScene;
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::tween::Sequence(tweens)
        .Append(CommonOwn::Move(Owner(), pot->Owner().Position() + kPlantOffset, false, 0, 10))
        .AppendInterval(fPlantTime)
        .AppendCallback([self, potRef] {
            if (self)
                self->PlayAnimation("idle");
            if (potRef)
                potRef->MakePlantParticle();
            GameSounds::RowSound("living_2_particle_02");
        })
        .AppendInterval(0.1f)
        .AppendCallback([self, scene] {
            if (!self)
                return;
            self->SetSortingOrder(6);
            // After the first pot the seed returns for another turn; after the second it stays and
            // the seeds remain off.
            if (BothPlanted(scene.Get()))
                return;
            GameSounds::Effect("living_2_seed_put");
            engine::TweenManager& t = self->GetEngine().Tweens();
            engine::tween::Sequence(t)
                .Append(engine::tween::Move(t, self->Owner(), self->_positionOriginal, 0.3f))
                .AppendCallback([scene] { ActivateAllSeeds(scene.Get()); });
        });
}

void PlantSeed::SetSortingOrder(int order) {
    if (_renderer)
        _renderer->SetSortingOrder(order);
}

void PlantSeed::PlayAnimation(const char* name) {
    if (auto* animation = Owner().GetComponent<engine::SkeletonAnimation>())
        animation->SetAnimation(0, name, false);
}

// Needs no seed of its own, so callbacks can call it with just the scene.
void PlantSeed::ActivateAllSeeds(PotScene* scene) {
    if (scene == nullptr)
        return;
    for (const auto& seed : scene->listObjectSticker)
        if (auto* s = seed ? seed->GetComponent<PlantSeed>() : nullptr)
            s->Activate();
}
