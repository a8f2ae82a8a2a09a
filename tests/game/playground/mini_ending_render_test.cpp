#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/playground/playground_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using MiniEndingRenderTest = PlaygroundRenderTest;

// The winner stands on the podium: after a win the player's pink shirt is drawn there and the
// opponent's is not; after a loss the other way round.
TEST_F(MiniEndingRenderTest, TheWinnerIsDrawnOnThePodium) {
    // A point of the shirt of a figure on the podium, beside its button, high or low in a jump.
    const engine::Vec2 onPodium{-1.95f, -0.2f};
    auto pink = [](engine::Rgba8 c) { return c.r > 220 && c.g < 130 && c.b > 110 && c.b < 180; };
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        Data().isTamiWin = win;
        Data().miniOtherIndexProgress = 0;
        engine_.LoadNow(MiniEnding::kSceneName);
        engine_.StepSeconds(1.3);
        const engine::Image frame =
            ReadFrame(*render_, win ? "playground_result.png" : "playground_result_lost.png");
        const engine::Rgba8 c = PixelAtWorld(*engine_, frame, onPodium);
        EXPECT_EQ(pink(c), win) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
}  // namespace lumeko::testing
