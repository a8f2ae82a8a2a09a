/*
 * Keeps a pot's state from planted seed to grown flower. Planting stores the kind and picks the
 * skeleton data; pouring adds up water time and shows the matching moment of the growth animation.
 * Both the planting effect and the finished watering are reported to the same listeners.
 */
#include "game/rooms/living/pot.h"

#include "engine/core/engine.h"
#include "engine/skeleton/track_entry.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/src/checked_flower_kind.h"

void Pot::Plant(int kind) {
    plant = kind;
    if (potScene)
        potScene->CheckPlantSeed();
    if (!animationSeed || listDataAsset.empty())
        return;
    // An unknown kind changes just the flower shown; plant keeps the number as given.
    const int shown = CheckedFlowerKind(kind, "Pot.Plant");
    if (static_cast<size_t>(shown) < listDataAsset.size())
        animationSeed->SetDataPath(listDataAsset[shown]);
}

void Pot::Pour() {
    if (animationSeed && !animationSeed->Owner().ActiveSelf())
        animationSeed->Owner().SetActive(true);
    if (_pourDone) {
        if (potScene)
            potScene->CheckPourDone();
        return;
    }
    // Adds one frame's time per call, so Pour has to be called once per frame while water falls.
    _plantPour += GetEngine().Time().DeltaTime();
    _isPouring = true;
    if (animationSeed) {
        engine::TrackEntry& entry = animationSeed->SetAnimation(0, kGrowAnimation, false);
        const float length = entry.Duration();
        // Maps water time onto the animation: with pourTime 2 and a length of 4, half a second of
        // water shows second 1. A pourTime of 0 jumps to the end.
        entry.SetTrackTime(pourTime > 0 ? _plantPour * length / pourTime : length);
    }
    // Grown only past pourTime: exactly pourTime of water still shows the last frame unfinished.
    if (_plantPour <= pourTime)
        return;
    _pourDone = true;
    activity_kit::Show(particleWaterDone);
    Report(particleSystemWater.Get());
    GameSounds::RowSound("living_2_particle_03");
}

void Pot::AddPlantDoneAction(std::function<void(engine::ParticleSystem*)> action) {
    _actionPlant.push_back(std::move(action));
}

void Pot::MakePlantParticle() {
    activity_kit::Show(particlePot);
    Report(particleSystemPlant.Get());
}

void Pot::Report(engine::ParticleSystem* system) {
    // An action must not add another one here, as growing the list would invalidate this loop.
    for (const auto& action : _actionPlant)
        if (action)
            action(system);
}
