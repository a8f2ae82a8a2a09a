#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/kitchen/dish_wash_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The sink drawn offscreen at 1280 x 720.
class DishWashRenderTest : public DishWashTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(Vec2 world) { return PixelAtWorld(*engine_, ReadFrame(*render_), world); }
    static bool Sauce(engine::Rgba8 c) { return c.r > 140 && c.r < 215 && c.g > 70 && c.g < 130 && c.b < 70; }
    engine::RenderSystem* render_ = nullptr;
};

// The first dish shows its sauce stain through the stain layer; where the held sponge has gone
// the plate shows again, and the running tap draws its water over the dish.
TEST_F(DishWashRenderTest, TheStainShowsUntilTheSpongeScrubsItAndTheTapPoursOnTheRinse) {
    Open();
    WaitForDish(0);
    // A point inside the big sauce smear at the plate's upper left.
    const Vec2 stain = DishAt(0).Owner().Position().XY() + Vec2{-0.45f, 0.3f};
    const engine::Rgba8 dirty = At(stain);
    EXPECT_TRUE(Sauce(dirty)) << int(dirty.r) << "," << int(dirty.g) << "," << int(dirty.b);

    ASSERT_TRUE(child.Press(TheSponge().Owner()));
    const Vec2 grab = child.Pointer() - TheSponge().Owner().Position().XY();
    child.MoveAlong({stain + grab, stain + grab + Vec2{0.1f, 0.05f}, stain + grab});
    if (child.Holding())
        child.MoveTo(Vec2{4.2f, 2.2f} + grab);
    child.Release();
    engine_.StepSeconds(1.1);  // a finished dish has its sponge put aside by now
    const engine::Rgba8 scrubbed = At(stain);
    EXPECT_FALSE(Sauce(scrubbed)) << int(scrubbed.r) << "," << int(scrubbed.g) << "," << int(scrubbed.b);
    EXPECT_GT(scrubbed.r, 200) << "the white plate under the stain";

    // The tap's stream: between the spout and the dish, the wall until the rinse.
    const Vec2 underSpout{0, 1.5f};
    const engine::Rgba8 dry = At(underSpout);
    ScrubFree(0);
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->animWaterTab->CurrentAnimationName() == "on"; }));
    engine_.StepSeconds(0.3);
    EXPECT_FALSE(Near(At(underSpout), dry, 30)) << "the water runs from the tap";

    // After the rinse the clean dish is still up, under its sparkle (LUMEKO_SCREENSHOT_DIR keeps it).
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->animWaterTab->CurrentAnimationName() == "idle"; }));
    engine_.StepSeconds(0.8);
    EXPECT_TRUE(Near(At(underSpout), dry, 30)) << "the tap has stopped";
    ReadFrame(*render_, "kitchen_dishwash_rinsed.png");
}

}  // namespace
}  // namespace lumeko::testing
