#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class DishWashing;
class DishWashMask;
class Sponge;

/// The sink activity's first scene ("dishWash"): the lead character's hand brings four dirty
/// dishes up one after the other; the child scrubs dishes 0 to 2 with the sponge, then turns
/// the sponge round dish 3 on a pivot. Each clean dish is rinsed under the tap and carried
/// away; after the fourth the scene goes on to "sterilizer".
class DishWashScene : public SceneMNG {
public:
    enum class State { DishWashCommon = 0, DishWashSpin = 1, Finish = 2 };

    static constexpr const char* kSceneName = "dishWash";
    static constexpr const char* kNextScene = "sterilizer";
    static constexpr const char* kHubScene = "kitchen_contents";
    static constexpr const char* kContentKey = "kitchen_dishwash";
    static constexpr int kDishes = 4;
    static constexpr float kRiseDistance = 7;
    static constexpr float kSlideInDistance = 5;
    static constexpr engine::Vec3 kSpongeRest{5, -1, 0};
    static constexpr engine::Vec3 kAbovePivot{0, 1.8f, 0};
    static constexpr float kWaterRate = 120;
    static constexpr float kRinseSeconds = 2.34f;

    State _state = State::DishWashCommon;
    int _countWash = 0;
    engine::Ref<engine::Object> tamiHand;
    std::vector<engine::Ref<DishWashing>> listDish;
    engine::Ref<Sponge> sponge;
    engine::Ref<engine::SkeletonAnimation> animWaterTab;
    engine::Ref<engine::SkeletonAnimation> animSink;
    engine::Ref<engine::Object> pivotPosition;
    engine::Ref<engine::Object> arrowNontouch;
    engine::Ref<engine::ParticleSystem> particleWater;
    std::vector<engine::Ref<engine::Object>> particlesWashDone;
    engine::Ref<engine::Object> particleSceneDone;
    std::vector<engine::Ref<engine::ParticleSystem>> particleGlobalBubble;

    /// The scene's one controller; searched again once its scene is gone. Null outside "dishWash".
    static DishWashScene* Instance() { return SceneInstance<DishWashScene>::Instance(); }

    /// Base, content-click event, then the first dish.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The base; while turning the arrow is hidden too.
    void KillNonTouchSequence() override;
    /// The base, then the state's hint, re-armed at its end.
    void SetNonTouchSequence() override;

    /// The dish in work is clean: put the sponge away, rinse, carry the dish off, next dish.
    void BubbleDone();

    /// Logs each authored list that is shorter than the four dishes need; true when none is.
    bool CheckAuthoredLists() const;
    /// The dish of that index, or null when the authored list has none.
    DishWashing* Dish(int index) const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    void SetState(State state);
    engine::Tween CommonStep();
    engine::Tween SpinStep();
    engine::Tween FinishStep();
    engine::Tween Rinse();
    /// The hand and dish `index` rise (+7) or sink (-7) together.
    engine::Tween Carry(int index, bool rise);
    void NextDish();
    void StopBubble();
    DishWashMask* MaskOf(int index) const;

    engine::Tween stepSequence_;
};

/// Registers the scene "dishWash" and its authored layout.
void RegisterDishWashScene(engine::Engine& engine);
