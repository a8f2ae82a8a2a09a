#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "game/core/common_object.h"

class PotScene;

/// A seed sticker of the seed bar: dropped on an empty pot it plants its kind there and goes
/// back to the bar (seeds are never used up); dropped anywhere else it flies back.
class PlantSeed : public CommonControlObject {
public:
    static constexpr engine::Vec3 kPlantOffset{0.98f, 2.8f, 0};

    /// The flower kind.
    int index = 0;
    engine::Vec3 _positionOriginal{};
    engine::Ref<engine::Object> _objectPot;
    float fPlantTime = 0.5f;
    engine::Ref<PotScene> potScene;
    engine::Ref<engine::SkeletonRenderer> _renderer;

    void StartAdditional() override;
    void OnContactStay(const engine::Contact2D& contact) override;
    void Pressed(Norvu::Module::Input::UserInput* input) override;
    void OnPressedAdditional() override;
    void Released(Norvu::Module::Input::UserInput* input) override;

    /// Plants when the touched pot is empty, else WrongAction.
    void TryPlant();
    /// Back to the bar; every seed usable again.
    void WrongAction();
    void Plant();

private:
    void SetSortingOrder(int order);
    void PlayAnimation(const char* name);
    static void ActivateAllSeeds(PotScene* scene);
};
