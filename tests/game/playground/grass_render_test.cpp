#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/playground/playground_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The lawn race drawn offscreen.
class GrassRenderTest : public PlaygroundRenderTest {
protected:
    engine::Rgba8 At(Vec2 world) { return PixelAtWorld(*engine_, ReadFrame(*render_), world); }
    // Tall grass is a deep green, mown grass a pale yellow-green.
    static bool Tall(engine::Rgba8 c) { return c.g > 150 && c.r < 120 && c.b < 100; }
    static bool Mown(engine::Rgba8 c) { return c.g > 200 && c.r > 150 && c.b < 150; }
};

// A tile's grass stands tall until the mower has been over it, then shows mown; the player's
// gauge bar grows with the cut.
TEST_F(GrassRenderTest, TheMowerLeavesMownGrassAndThePlayersBarGrows) {
    Data().tilePattern = 0;
    Open(GrassScene::kSceneName);
    ToRaceStart();
    HoldOpponent();
    // The tile's lower left corner, beside the mower and away from the badge.
    const Vec2 spot = TileAt(4, 4).Owner().Position().XY() + Vec2{-0.75f, -0.75f};
    const engine::Rgba8 before = At(spot);
    EXPECT_TRUE(Tall(before)) << int(before.r) << "," << int(before.g) << "," << int(before.b);
    GrassGauge& gauge = *Race().gauge;
    const Vec2 barTip = gauge.listStartPosition[0]->Position().XY() + Vec2{0.15f, 0};
    const engine::Rgba8 emptyBar = At(barTip);
    ReadFrame(*render_, "playground_race_start.png");

    TapTile(4, 4);
    ASSERT_TRUE(child.WaitUntil([this] { return !Player()._isMoving; }));
    TapTile(4, 3);
    ASSERT_TRUE(child.WaitUntil([this] { return !Player()._isMoving; }));
    engine_.StepSeconds(1.2);
    const engine::Rgba8 after = At(spot);
    EXPECT_TRUE(Mown(after)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_FALSE(Near(At(barTip), emptyBar, 40)) << "the pink bar reaches past its start";
    ReadFrame(*render_, "playground_race.png");
}

}  // namespace
}  // namespace lumeko::testing
