#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class InOutObject;
class Pot;
class Pourer;
class PotPincette;

/// The flower-pot activity's first scene ("pot"): pull out the two dead plants and throw them
/// into the bin, plant a seed in each pot, water both until grown, catch six bugs into the jar;
/// then the chosen kinds go to DataMNG::tempPot and "sun" is loaded. A forward-only step
/// machine; each step is one tween sequence started by SetState.
class PotScene : public SceneMNG {
public:
    enum class State { RemoveFlower = 0, PlantFlower = 1, PourWater = 2, CatchBug = 3, Finish = 4 };

    static constexpr const char* kSceneName = "pot";
    static constexpr const char* kNextScene = "sun";
    static constexpr const char* kHubScene = "living_contents";
    static constexpr const char* kContentKey = "livingroom_pot";
    /// Layers: the pots (seed and water targets), the bin, the shelf the water lands on, the bugs
    /// and the jar.
    static constexpr int kPotLayer = 8;
    static constexpr int kBinLayer = 9;
    static constexpr int kShelfLayer = 10;
    static constexpr int kBugLayer = 11;
    static constexpr int kJarLayer = 12;
    /// A layer nothing is on: for tools whose own contact tracking must never mark them.
    static constexpr int kNoTargetLayer = 31;
    static constexpr int kBugCount = 6;

    State _state = State::RemoveFlower;
    bool _trashBinShowed = false;
    engine::Ref<engine::Object> objectTrashBin;
    int _plantRemoved = 0;
    engine::Ref<InOutObject> inoutStickerbar;
    std::vector<engine::Ref<Pot>> listPot;
    engine::Ref<Pourer> pourer;
    std::vector<engine::Ref<engine::Object>> listBug;
    engine::Ref<PotPincette> potPincette;
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<engine::Object> objectJar;
    std::vector<engine::Ref<engine::Object>> listObjectFlower;
    std::vector<engine::Ref<engine::Object>> listObjectSticker;
    /// Template of the effect made at the bin when a plant lands.
    engine::Ref<engine::Object> particlePlantThrow;
    engine::Ref<engine::Object> particleFull;
    std::vector<engine::Ref<engine::ParticleSystem>> particlePlantDone;

    /// The scene's one controller; searched again once its scene is gone. Null outside "pot".
    static PotScene* Instance() { return SceneInstance<PotScene>::Instance(); }

    /// Base, then each pot reports the effects it starts into particlePlantDone.
    void BeforeFade() override;
    /// Base, content-click event, the greeting narration, RemoveFlower.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// tempPot = the pots' kinds (0 for an empty pot), then the base.
    void SkipScene(const std::string& scene) override;
    /// Kills the hint, completing it (no rewind).
    void KillNonTouchSequence() override;
    /// A 4 s wait, then the current step's guide sound and pulse, re-armed at its end.
    void SetNonTouchSequence() override;

    /// Enters `state`: stores it, stops the hint and starts the step's sequence. A value
    /// outside the enumeration throws std::out_of_range naming "state".
    void SetState(State state);
    /// The bin comes up (once); none when it is already up.
    engine::Tween ShowTrashBin();
    /// Carries a pulled dead plant into the bin; the second landing ends RemoveFlower.
    void ThrowFlower(engine::Object& tr);
    void CheckFinishRemoveFlower();
    /// PourWater once both pots have a kind.
    void CheckPlantSeed();
    /// CatchBug once both pots are grown (only in PourWater).
    void CheckPourDone();
    void ShowStickerBar();
    engine::Tween HideStickerBar();
    /// The jar comes up by 5.2.
    void ShowJar();
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween PourWaterStep();
    engine::Tween CatchBugStep();
    engine::Tween FinishStep();
    void ShowBugs();
    void StopPlantDoneParticles();
    /// The pot's kind, or 0 when the pot is missing or empty.
    int KindOrPansy(size_t pot) const;

    engine::Tween stepSequence_;
};

/// Registers the scenes "pot" and "sun" with their authored layouts.
void RegisterPotScenes(engine::Engine& engine);
