#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/playground/run_model.h"

/// The physics layers of the tap race's finish line and firework trigger.
inline constexpr int kRunFinishLayer = 14;
inline constexpr int kRunFireworkLayer = 25;

namespace run_art {
/// The runner's skeleton for a character index (-1 the player, 0..2 the opponents); "" otherwise.
std::string RunnerSkeleton(int index);
/// The gauge icon of a character index; "" otherwise.
std::string GaugeIcon(int index);
/// The runner's cheer as the opponent comes in; "" for the player and any other index.
std::string EntranceCheer(int index);
/// The runner's ending sound: "run_" + token + "_win" or "_lose"; "" for another index.
std::string EndingSound(int index, bool winning);
}  // namespace run_art

/// One runner of the tap race: its speed model in the fixed step, its taps, its animations, the
/// opponent's own tapping, and the finish line and firework trigger it runs through.
class RunCharacter : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr const char* kIdle = "03_mini_run/idle";
    static constexpr const char* kWalk = "03_mini_run/walk";
    static constexpr const char* kRun = "03_mini_run/run";
    static constexpr const char* kJoy = "03_mini_run/joy";
    static constexpr const char* kObstacle = "03_mini_run/obstacle";
    static constexpr const char* kArrow = "03_mini_run/arrow";
    static constexpr const char* kWin = "03_mini_run/ending_01";
    static constexpr const char* kLose = "03_mini_run/ending_02";
    static constexpr engine::Vec3 kPlayerStart{-4.85f, -2.2f, 0};
    static constexpr engine::Vec3 kOpponentWaiting{-14.85f, -0.5f, 0};
    static constexpr engine::Vec3 kOpponentStart{-4.85f, -0.5f, 0};
    static constexpr int kPlayerOrder = 5;
    static constexpr int kOpponentOrder = 1;

    /// Called with true when the player's runner crosses the finish line.
    using FinishHandler = std::function<void(bool isTami)>;

    engine::Ref<RenderingObject> _rendering;
    bool isRunning = false;
    run_model::Speed model;
    bool _isAnimationRunning = false;
    int _index = -1;
    /// Switched on and off together by SetMask.
    std::vector<engine::Ref<engine::Object>> listMask;
    engine::Ref<RunCharacter> other;
    /// The opponent's random source, uniform in [0, 1]; empty: the engine's seeded one.
    std::function<float()> random;

    /// Skeleton and idle pose of `idx`, its lane, its callbacks; the opponent's lower minimum.
    void InitCharacter(int idx, FinishHandler finish, std::function<void()> firework);
    /// The player's lane (drawn in front) or the opponent's, waiting off screen to the left.
    void SetLane(bool isTami);
    /// The race is on: animations and, for the opponent, its own tapping.
    void StartRace();
    void StartRace(RunCharacter& rival);
    /// One tap; nothing unless running.
    void Click();
    /// A slowing object's contact begins (1 carpet, 2 book) or ends.
    void SlowDown(int obstacle);
    void SlowFinish();
    /// A boost pad: twice the top speed for 2 s; a new pad starts the 2 s again.
    void CBoost();
    /// Over the finish line: once, while running.
    void StopRace();
    /// The ending sound and pose.
    void SetEndingAnim(bool winning);
    void SetMask(bool isMasking);
    /// Every routine of this runner stops.
    void StopAll();
    bool IsTami() const { return _index == -1; }
    bool IsBoosting() const { return model.isBoosting; }

protected:
    void OnPhysicsStep() override;
    void OnTriggerEnter(const engine::Contact2D& contact) override;

private:
    void Play(const std::string& name, bool loop);
    /// Starts the animation cycle unless one is under way.
    void StartAnimation();
    engine::Routine CAnimation();
    engine::Routine CRun();
    engine::Routine CBoostRoutine();
    engine::Routine CComputerClick();
    float Random();

    FinishHandler finish_;
    std::function<void()> firework_;
    engine::Tween move_;
    engine::RoutineHandle animation_, boost_, computer_;
};
