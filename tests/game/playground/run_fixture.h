#pragma once

#include "game/playground/run_scene.h"
#include "tests/game/playground/playground_fixture.h"
#include "tests/game/playground/run_play.h"

namespace lumeko::testing {

/// The tap race and its tutorial as authored, with the playground's other scenes.
class RunTest : public PlaygroundTest {
protected:
    explicit RunTest(bool withHub = false) : PlaygroundTest(withHub) {}

    static RunScene& Race() { return *RunScene::Instance(); }
    static RunCharacter& Tami() { return *Race().listCharacters[0]; }
    static RunCharacter& Rival() { return *Race().listCharacters[1]; }
    static float X(const RunCharacter& runner) { return runner.Owner().Position().x; }
    /// Runs the race until its countdown has ended and both run.
    void ToRaceStart() {
        ASSERT_TRUE(child.WaitUntil(
            [] { return RunScene::Instance() && Race().listCharacters.size() == 2 && Tami().isRunning; }));
    }
    /// Runs frames without a touch until `done`, within `seconds` of simulated time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine_->Time().Time() + seconds;
        while (!done()) {
            if (engine_->Time().Time() > end)
                return false;
            engine_.Step();
        }
        return true;
    }
};

}  // namespace lumeko::testing
