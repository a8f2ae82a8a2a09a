#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/playground/playground_frame.h"
#include "game/playground/vacuum_gauge.h"
#include "game/playground/vacuum_items.h"
#include "game/playground/vacuum_robot.h"
#include "game/playground/vacuum_rules.h"

namespace engine {
class Engine;
}

/// The robot-vacuum race ("mini_vacuum"): the player's robot follows the held finger, the
/// opponent's drives to dust; dust lands at a quickening pace, power-ups every 15, a cushion
/// from 42; the first to 70 wins.
class VacuumCleanerScene : public playground::MiniRaceScene {
public:
    static constexpr const char* kSceneName = "mini_vacuum";
    /// Slots of `particles`.
    static constexpr size_t kSparkle = 0, kFinishBurst = 2;

    /// [0] the player's robot, [1] the opponent's.
    std::array<engine::Ref<VacuumCleanerCharacter>, 2> characters;
    /// One per item type 0..4: makes the item under the parent.
    std::vector<std::function<VacuumCleanerItem&(engine::Object& parent)>> itemTemplates;
    engine::Ref<engine::Object> trItems;
    std::vector<engine::Ref<VacuumCleanerItem>> listItem;
    std::vector<engine::Ref<VacuumCleanerCushion>> listCushion;
    engine::Ref<VacuumCleanerGauge> gauge;
    /// [0] the sparkle of the player's dust, [1] unused, [2] the finishing burst.
    std::vector<engine::Ref<engine::Object>> particles;
    bool _isFinish = false;
    /// The spawner's and power-ups' numbers; the engine's seeded source unless a test sets one.
    vacuum::RandomSource random;

    static VacuumCleanerScene* Instance() { return SceneInstance<VacuumCleanerScene>::Instance(); }

    const playground::RaceInfo& Race() const override { return playground::Races()[1]; }
    /// Base, opponent rotation, both robots and the gauge.
    void BeforeFade() override;
    /// The item of `type` at a free place, joined to the floor; none without a place or template.
    VacuumCleanerItem* MakeItem(int type);
    std::optional<engine::Vec3> GetNewItemPosition() const;
    /// Every item's first action: off the floor, then the end check and the power-up and
    /// cushion milestones.
    void CollectItem(VacuumCleanerItem& item, VacuumCleanerCharacter& robot);
    void StopEffect();
    void SkipGame(bool win) { playground::FinishRace(1, win); }
    bool SpawnerRunning();

protected:
    engine::Tween GaugeMoveIn() override;
    void PlaceOpponent() override;
    void StartRace() override;

private:
    engine::Routine CMakeItem();
    void Finish(bool win);
    engine::RoutineHandle spawner_;
};

/// The robot tutorial ("mini_vacuum_tutorial"): the player's robot alone with a few dust; the
/// first touch off the buttons starts it, the fourth dust loads the race.
class VacuumCleanerTutorial : public SceneMNG {
public:
    static constexpr const char* kSceneName = "mini_vacuum_tutorial";
    static constexpr int kGoal = 4;
    static constexpr float kLoadDelay = 3;

    engine::Ref<engine::Object> tutorial;
    bool isFirst = true;
    engine::Ref<VacuumCleanerCharacter> tami;
    std::vector<engine::Ref<VacuumCleanerItem>> items;
    std::vector<engine::Ref<engine::Object>> particles;

    static VacuumCleanerTutorial* Instance() { return SceneInstance<VacuumCleanerTutorial>::Instance(); }

    /// Base, the flag cleared and saved, the robot and the items' action.
    void BeforeFade() override;
    /// Base, the instruction shows with its voice.
    void AfterFade() override;
    void CollectItem(VacuumCleanerItem& item, VacuumCleanerCharacter& character);

protected:
    void OnFrame() override;
};

/// What the race's authored data lacks, one line each (also logged); empty when complete.
std::vector<std::string> CheckVacuumScene(const VacuumCleanerScene& scene);
/// The same for the tutorial.
std::vector<std::string> CheckVacuumTutorial(const VacuumCleanerTutorial& scene);

/// Registers "mini_vacuum" and "mini_vacuum_tutorial".
void RegisterVacuumScenes(engine::Engine& engine);
