/*
 * Plays the tap race for the tests by feeding finger presses to a ChildPlayer and polling the live
 * scene's state between them. The two play-through helpers wait for the scene to accept taps, tap
 * steadily, then check which scene follows. Their ASSERTs return only from the helper itself, so a
 * caller must check for fatal failures before going on.
 */
#include "tests/game/playground/run_play.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/playground/run_scene.h"

namespace lumeko::testing {

namespace {

// A child taps about eight times a second: a frame down, a frame up, five frames between.
constexpr int kFramesBetweenTaps = 5;

bool SceneIs(ChildPlayer& child, const char* name) {
    return child.Engine()->ActiveSceneName() == name;
}

/// Steady taps until `done`; false when it never comes.
bool TapUntil(ChildPlayer& child, const std::function<bool()>& done) {
    int frame = 0;
    return child.WaitUntil([&] {
        if (done())
            return true;
        // Counts checks of the wait, not seconds: the 5th, 10th and 15th checks tap, the others
        // only look.
        if (++frame % kFramesBetweenTaps == 0)
            TapTrack(child);
        // Asked again so that a tap which fulfils the condition ends the wait in this same check.
        return done();
    });
}

}  // namespace

void TapTrack(ChildPlayer& child) {
    engine::Object* camera = child.Engine()->Find("Main Camera");
    const float x = camera ? camera->Position().x : 0;
    // The point moves with the camera: at camera x 40 the press lands at 41.5.
    child.PressAt({x + 1.5f, -1.2f});
    child.Release();
}

void PlaceRunner(RunCharacter& runner, float x) {
    // Dropped first, since a move still running would overwrite the new x.
    runner.GetEngine().Tweens().KillTarget(&runner.Owner());
    engine::Vec3 at = runner.Owner().Position();
    at.x = x;
    runner.Owner().SetPosition(at);
}

void PlayRunTutorial(ChildPlayer& child) {
    ASSERT_TRUE(SceneIs(child, RunTutorialScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil(
        [] { return RunTutorialScene::Instance() && RunTutorialScene::Instance()->_isPlayable; }));
    RunTutorialScene& tutorial = *RunTutorialScene::Instance();
    ASSERT_TRUE(tutorial.objTutorial && tutorial.objTutorial->ActiveSelf()) << "the instruction shows";
    TapTrack(child);
    ASSERT_FALSE(tutorial.objTutorial->ActiveSelf()) << "the first tap takes the instruction away";
    ASSERT_TRUE(tutorial.tami && tutorial.tami->isRunning);
    // The condition reads only the scene's name, because `tutorial` may dangle once the scene has
    // changed.
    ASSERT_TRUE(TapUntil(child, [&] { return !SceneIs(child, RunTutorialScene::kSceneName); }))
        << "the runner never crossed the line";
    ASSERT_TRUE(SceneIs(child, RunScene::kSceneName));
}

void WinRunRace(ChildPlayer& child) {
    ASSERT_TRUE(SceneIs(child, RunScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] {
        return RunScene::Instance() && RunScene::Instance()->listCharacters.size() == 2 &&
               RunScene::Instance()->listCharacters[0]->isRunning;
    })) << "the countdown never ended";
    RunScene& race = *RunScene::Instance();
    // Stops at the first crossing, when `_tamiWin` already tells who came first.
    ASSERT_TRUE(TapUntil(child, [&] { return race._countFinish > 0; })) << "nobody crossed the line";
    ASSERT_TRUE(race._tamiWin) << "the opponent crossed first at "
                               << race.listCharacters[1]->Owner().Position().x;
    ASSERT_TRUE(child.WaitUntil([&] { return SceneIs(child, "mini_ending"); })) << "no result after the race";
}

}  // namespace lumeko::testing
