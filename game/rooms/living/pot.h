#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"

class PotScene;

/// One flower pot of the pot scene: holds the planted kind and grows it while it is watered,
/// the growth animation scrubbed to the share of pourTime received.
class Pot : public engine::Component {
public:
    static constexpr const char* kGrowAnimation = "pot/grow";

    engine::Ref<PotScene> potScene;
    int plant = -1;
    float _plantPour = 0;
    /// The growing plant; its object may start inactive (it first shows when watered).
    engine::Ref<engine::SkeletonAnimation> animationSeed;
    /// Skeleton data path of the growing plant of each kind.
    std::vector<std::string> listDataAsset;
    float pourTime = 20;
    bool _isPouring = false;
    bool _pourDone = false;
    engine::Ref<engine::Object> particlePot;
    engine::Ref<engine::ParticleSystem> particleSystemPlant;
    engine::Ref<engine::Object> particleWaterDone;
    engine::Ref<engine::ParticleSystem> particleSystemWater;
    std::vector<std::function<void(engine::ParticleSystem*)>> _actionPlant;

    bool isPlantable() const { return plant == -1; }
    int GetPlant() const { return plant; }
    bool isPourDone() const { return _pourDone; }
    void PouringPlayFinished() { _isPouring = false; }

    /// Plants `kind` (the scene may move on to watering) and shows that kind's growing plant.
    void Plant(int kind);
    /// One frame of watering; a grown pot only asks the scene whether both are done.
    void Pour();
    void AddPlantDoneAction(std::function<void(engine::ParticleSystem*)> action);
    /// Shows the planting effect and reports its particle system.
    void MakePlantParticle();

private:
    void Report(engine::ParticleSystem* system);
};
