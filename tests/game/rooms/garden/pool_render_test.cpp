/*
 * Opens the pool scene on an offscreen renderer and judges it by the colour of single pixels at
 * chosen world points. Each test drives the scene through the inherited steps, skimming first and
 * filling second, and samples the same point before and after a step, so that a change of colour
 * shows that the step took effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/garden/pool_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The pool drawn offscreen at 1280 x 720.
class PoolRenderTest : public PoolTest {
protected:
    // A missing renderer skips the test with the reason in `why`, so the test bodies may
    // dereference render_ unchecked.
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    // Reads the frame anew on each call, so a colour belongs to the moment of the call. Keep the
    // returned value to compare it with a later one.
    engine::Rgba8 At(Vec2 world, const std::string& screenshot = "") {
        return PixelAtWorld(*engine_, ReadFrame(*render_, screenshot), world);
    }
    // The three colour tests exclude one another: murky needs red above blue, pool water needs
    // blue above red by more than 100, and tiles need red over 140 where water needs it under 120.
    // For example 60,170,220 is water only.
    static bool Murky(engine::Rgba8 c) { return c.r > c.b + 20 && c.g > c.b + 30 && c.g < 190; }
    static bool PoolWater(engine::Rgba8 c) { return c.b > c.r + 100 && c.r < 120; }
    static bool Tiles(engine::Rgba8 c) { return c.r > 140 && c.b > 220; }
    static std::string Show(engine::Rgba8 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    engine::RenderSystem* render_ = nullptr;
};

// Between the floating leaves on the low water, and on the back wall just above the low water.
constexpr Vec2 kDirtSpot{-2.7f, -1.7f};
constexpr Vec2 kWallSpot{-2.0f, -0.6f};

// Murky water under the leaves at the start; clear water where the net has been; the hose fills
// the pool over the tiles of the back wall.
TEST_F(PoolRenderTest, TheDirtGoesUnderTheNetAndTheHoseFillsThePool) {
    Open();
    const engine::Rgba8 dirty = At(kDirtSpot, "garden_pool_dirty.png"), wall = At(kWallSpot);
    EXPECT_TRUE(Murky(dirty)) << Show(dirty);
    EXPECT_TRUE(Tiles(wall)) << Show(wall);
    SkimAll();
    engine_.StepSeconds(1.2);
    const engine::Rgba8 clean = At(kDirtSpot, "garden_pool_skimmed.png");
    EXPECT_TRUE(PoolWater(clean)) << Show(clean);
    // Still tiles after skimming, so the water found here later comes from the filling.
    EXPECT_TRUE(Tiles(At(kWallSpot)));
    FillAll();
    const engine::Rgba8 full = At(kWallSpot, "garden_pool_toys.png");
    EXPECT_TRUE(PoolWater(full)) << Show(full);
}

// A dropped duck floats on its place; each popup dims the pool behind its panel.
TEST_F(PoolRenderTest, ToysFloatWhereTheyAreDroppedAndThePopupsDimThePool) {
    Open();
    SkimAll();
    FillAll();
    const Vec2 corner{-6.0f, 3.3f};
    const engine::Rgba8 sky = At(corner);
    for (int toy : {2, PoolStickerBar::kTubeToy, PoolStickerBar::kFountainToy}) {
        SCOPED_TRACE(toy);
        PoolSticker* copy = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            copy = VisibleCopy(toy);
            return copy != nullptr && ChildPlayer::CanTouch(copy->Owner());
        }));
        DropOnPlace(*copy);
        if (toy == 2) {
            ASSERT_TRUE(child.WaitUntil([&] { return copy->Floating(); }));
            const engine::Rgba8 duck = At(Place(2).Position().XY());
            EXPECT_TRUE(duck.r > 200 && duck.g > 170 && duck.b < 120) << "yellow: " << Show(duck);
            continue;
        }
        const bool tube = toy == PoolStickerBar::kTubeToy;
        // The two tools differ in type, so one arm is cast to the base class to give the
        // conditional a common type.
        const engine::Component& tool =
            tube ? static_cast<const engine::Component&>(*Tube().handle) : *Fountain().hose;
        ASSERT_TRUE(child.WaitForInput(tool.Owner()));
        const engine::Rgba8 dimmed =
            At(corner, tube ? "garden_pool_tube_popup.png" : "garden_pool_fountain_popup.png");
        // Compares channel sums: a sky of 150,210,250 adds up to 610, so the dimmed pixel must
        // stay below 510.
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, sky.r + sky.g + sky.b - 100) << Show(dimmed);
        if (tube) {
            PumpUp();
            ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isTubeDone; }));
        } else {
            ScrewHose();
            ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isFountainDone; }));
        }
        // Comparing the texts demands exact equality of red, green and blue, and prints both
        // colours on failure.
        EXPECT_EQ(Show(At(corner)), Show(sky)) << "the dim is gone";
    }
    PlayToys();
    engine_.StepSeconds(1.5);
    ReadFrame(*render_, "garden_pool_clean.png");
}

}  // namespace
}  // namespace lumeko::testing
