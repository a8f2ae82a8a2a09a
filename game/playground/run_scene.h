#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/scene_mng.h"
#include "game/playground/playground_frame.h"
#include "game/playground/run_character.h"
#include "game/playground/run_track.h"

namespace engine {
class Engine;
}

/// What the race and its tutorial share: the runner template, the camera, the gauge and the
/// sparkle where a tap lands.
struct RunSceneParts {
    static constexpr size_t kSparkle = 0;
    static constexpr size_t kFinishBurst = 3;

    /// Builds one runner under the scene root.
    std::function<RunCharacter&()> runnerTemplate;
    engine::Ref<RunCamera> runCamera;
    engine::Ref<RunGauge> gauge;
    /// [0] the sparkle at a tap, [3] the finishing burst; the others are not used.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The sparkle at the pointer, riding with the camera.
    void Sparkle() const;
};

/// The tap race ("mini_run"): the player's runner and the opponent's side by side; every tap
/// speeds the player up, pads boost, carpets and books slow; the first over the line wins.
class RunScene : public playground::MiniRaceScene, public RunSceneParts {
public:
    static constexpr const char* kSceneName = "mini_run";
    static constexpr engine::Vec3 kFinishBurstAt{93.5f, 0, 0};

    /// [0] the player's runner, [1] the opponent's.
    std::vector<engine::Ref<RunCharacter>> listCharacters;
    std::vector<engine::Ref<engine::SkeletonAnimation>> listFirework;
    int _countFinish = 0;
    bool _tamiWin = false;
    bool _firework = false;
    /// Given to the opponent's runner (empty: the engine's seeded source).
    std::function<float()> random;

    /// The scene's controller; null elsewhere.
    static RunScene* Instance() { return SceneInstance<RunScene>::Instance(); }

    const playground::RaceInfo& Race() const override { return playground::Races()[2]; }
    /// Opponent rotation, base, both runners, camera and gauge.
    void BeforeFade() override;
    /// Play-time event, every runner's routine stopped, base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// A runner crossed the line; the second crossing ends the race.
    void FinishGame(bool isTami);
    /// The fireworks, once per race.
    void FireWork();
    /// Who won, then the result.
    void SkipGame(bool win) { playground::FinishRace(2, win); }

protected:
    engine::Tween GaugeMoveIn() override;
    void PlaceOpponent() override;
    void StartRace() override;
    void OnFrame() override;
};

/// The tap race's tutorial ("mini_run_tutorial"): the player's runner alone on a short track; the
/// first tap takes the instruction away and starts the run, later taps speed it up; over the
/// line, the race loads.
class RunTutorialScene : public SceneMNG, public RunSceneParts {
public:
    static constexpr const char* kSceneName = "mini_run_tutorial";

    engine::Ref<RunCharacter> tami;
    engine::Ref<engine::Object> objTutorial;
    bool _isFirstClick = true;
    bool _isPlayable = false;

    static RunTutorialScene* Instance() { return SceneInstance<RunTutorialScene>::Instance(); }

    /// Base, the flag cleared and saved, the runner masked, camera and gauge.
    void BeforeFade() override;
    /// Base, then the instruction and touch.
    void AfterFade() override;
    /// The runner's routines stopped, then the base (the tutorials log no event).
    void OnBackButtonPressed(const std::string& scene) override;
    /// Over the line: a cheer, then the race.
    void FinishGame(bool isTami);
    /// Whether a UI element (the back button, the touch blocker) is under the pointer.
    static bool IsPointerOverUIObject();

protected:
    void OnFrame() override;
};

/// Whether the primary pointer (the left button, else the first finger) went down this frame.
bool RunPointerWentDown(engine::Engine& engine);

/// Registers "mini_run" and "mini_run_tutorial".
void RegisterRunScenes(engine::Engine& engine);
