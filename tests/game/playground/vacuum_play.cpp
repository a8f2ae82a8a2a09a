/*
 * Plays the robot race and its tutorial through a simulated finger. Each entry point waits for its
 * scene, fills a `Steering` with callbacks and hands it to `SteerToDust`, which asks them afresh
 * on every pass and turns the answers into presses, slides and lifts. The callbacks look the scene
 * up by its `Instance()` each time, so no pointer to a robot or item is kept across a scene
 * change. The outcome is then asserted by the entry point.
 */
#include "tests/game/playground/vacuum_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/data_mng.h"
#include "game/playground/mini_opening.h"
#include "game/playground/vacuum_rules.h"
#include "game/playground/vacuum_scene.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

// How far past the dust the finger goes, so the pull stays strong until the robot is on it.
constexpr float kLead = 1.5f;
// How far the finger slides in one frame.
constexpr float kSlide = 0.35f;

// `robot` may return null and `dust` an empty list; the loop then waits, or heads for the middle
// of the room.
struct Steering {
    std::function<VacuumCleanerCharacter*()> robot;
    std::function<std::vector<Vec2>()> dust;
    std::function<bool()> done;
};

// Skips empty references and items already collected. With `dustOnly` false, power-ups are
// returned as well. The positions are copies, so they stay usable if an item goes away.
std::vector<Vec2> Places(const std::vector<engine::Ref<VacuumCleanerItem>>& items, bool dustOnly) {
    std::vector<Vec2> out;
    for (const auto& item : items)
        if (item && !item->_isCollected && (!dustOnly || vacuum::IsDust(item->type)))
            out.push_back(item->Owner().Position().XY());
    return out;
}

// Holds a finger down in the room and keeps it just past the dust nearest the robot, lifting
// and pressing again whenever the press was lost, until `done` or `seconds` have passed.
bool SteerToDust(ChildPlayer& child, const Steering& s, double seconds) {
    TestEngine& engine = child.Engine();
    // The limit counts unscaled time, so a changed time scale does not stretch it.
    const double until = engine->Time().UnscaledTime() + seconds;
    while (engine->Time().UnscaledTime() < until) {
        if (s.done()) {
            child.Release();
            return true;
        }
        VacuumCleanerCharacter* robot = s.robot();
        // A robot that cannot be steered yet, or any more, gets no touch. The step keeps time
        // moving, so the loop can still reach its limit.
        if (robot == nullptr || !robot->Enabled() || robot->_isFinish) {
            child.Release();
            engine.Step();
            continue;
        }
        const Vec2 at = robot->Owner().Position().XY();
        const std::vector<Vec2> dust = s.dust();
        Vec2 target{(vacuum::kAreaLeft + vacuum::kAreaRight) / 2, 0};
        if (!dust.empty()) {
            const Vec2 nearest = *std::min_element(dust.begin(), dust.end(), [at](Vec2 a, Vec2 b) {
                return (a - at).Length() < (b - at).Length();
            });
            const Vec2 ahead = nearest - at;
            // With the robot at (0, 0) and dust at (3, 4), `ahead` is 5 long and the target
            // becomes (3.9, 5.2), 1.5 past the dust. Dust right under the robot gives no
            // direction, and dividing by its length would fail.
            target = ahead.Length() > 1e-3f ? nearest + ahead * (kLead / ahead.Length()) : nearest;
        }
        // The half unit of slack lets the finger pass the edge a little, so dust beside a wall
        // still gets some lead.
        target.x = std::clamp(target.x, vacuum::kAreaLeft - 0.5f, vacuum::kAreaRight + 0.5f);
        target.y = std::clamp(target.y, vacuum::kAreaBottom - 0.5f, vacuum::kAreaTop + 0.5f);
        if (!child.Holding()) {
            child.PressAt(target);
            continue;
        }
        const Vec2 step = target - child.Pointer();
        const float length = step.Length();
        // At the target there is no direction to slide in, so the finger just stays down.
        // Otherwise it covers at most `kSlide`: 0.35 of a distance of 1, but all of a distance of
        // 0.2.
        if (length < 1e-3f)
            child.Hold(1);
        else
            child.MoveTo(child.Pointer() + step * (std::min(length, kSlide) / length), kSlide);
    }
    child.Release();
    // The last pass may have met the goal just as time ran out, so it is asked once more.
    return s.done();
}

}  // namespace

void PlayVacuumTutorial(ChildPlayer& child) {
    TestEngine& engine = child.Engine();
    ASSERT_EQ(engine->ActiveSceneName(), VacuumCleanerTutorial::kSceneName);
    ASSERT_TRUE(child.WaitUntil([] {
        VacuumCleanerTutorial* t = VacuumCleanerTutorial::Instance();
        return t != nullptr && t->tutorial && t->tutorial->ActiveSelf();
    })) << "the instruction shows";
    ASSERT_TRUE(child.WaitForTouch());
    Steering s;
    s.robot = [] {
        VacuumCleanerTutorial* t = VacuumCleanerTutorial::Instance();
        return t != nullptr ? t->tami.Get() : nullptr;
    };
    s.dust = [] {
        VacuumCleanerTutorial* t = VacuumCleanerTutorial::Instance();
        return t != nullptr ? Places(t->items, true) : std::vector<Vec2>{};
    };
    s.done = [&engine] { return engine->ActiveSceneName() == VacuumCleanerScene::kSceneName; };
    // The first touch, on the instruction over the room, starts the robot.
    child.PressAt({0, 0});
    // The finger is lifted again so that `SteerToDust` begins with a press of its own.
    child.Hold(2);
    child.Release();
    // Checked here because steering a disabled robot would only wait out the 60 seconds.
    ASSERT_TRUE(s.robot() && s.robot()->Enabled()) << "the first touch starts the robot";
    ASSERT_TRUE(SteerToDust(child, s, 60)) << "four dust collected, then the race";
}

void WinVacuumRace(ChildPlayer& child) {
    TestEngine& engine = child.Engine();
    ASSERT_EQ(engine->ActiveSceneName(), VacuumCleanerScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([] { return VacuumCleanerScene::Instance() != nullptr; }));
    Steering s;
    s.robot = [] {
        VacuumCleanerScene* race = VacuumCleanerScene::Instance();
        return race != nullptr ? race->characters[0].Get() : nullptr;
    };
    // Unlike in the tutorial, power-ups are steered to as well.
    s.dust = [] {
        VacuumCleanerScene* race = VacuumCleanerScene::Instance();
        return race != nullptr ? Places(race->listItem, false) : std::vector<Vec2>{};
    };
    s.done = [] {
        VacuumCleanerScene* race = VacuumCleanerScene::Instance();
        return race == nullptr || race->_isFinish;
    };
    ASSERT_TRUE(SteerToDust(child, s, 240)) << "the race never ended";
    // Steering also succeeds when the opponent finishes first, so the player's own count has to
    // show the win.
    ASSERT_GE(VacuumCleanerScene::Instance()->characters[0]->countCollect, vacuum::kGoal) << "the player won";
    ASSERT_TRUE(child.WaitUntil([&engine] { return engine->ActiveSceneName() == MiniEnding::kSceneName; }));
    ASSERT_TRUE(DataMNG::Instance().isTamiWin);
}

}  // namespace lumeko::testing
