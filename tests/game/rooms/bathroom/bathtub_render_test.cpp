/*
 * Plays the bathtub on an offscreen renderer and compares single pixels of frames taken before and
 * after a step. Each comparison fixes a world point first, then reads it in both frames, so the
 * camera has to stand in the same place for the two.
 */
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bathroom/bathtub_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

// The bathtub drawn offscreen at 1280 x 720. LUMEKO_SCREENSHOT_DIR keeps bathroom_bathtub_dirty.png
// (the wet floor with the towel), bathroom_bathtub_plug.png (the popup), bathroom_bathtub_toys.png
// (the toys on the drained water) and bathroom_bathtub_clean.png (the toys in the basket).
namespace lumeko::testing {
namespace {

class BathtubRenderTest : public BathtubTest {
protected:
    void SetUp() override {
        std::string why;
        // When no offscreen renderer can be installed, the skip in SetUp keeps the test body from
        // running, so the body may use render_ without a check.
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(BathtubRenderTest, ThePuddlesGoUnderTheTowelAndTheDrainedTubShowsTheToysInTheBasket) {
    Open();
    ASSERT_TRUE(child.WaitForInput(Mop().Owner()));
    // The position is copied before the wiping, as the spot shrinks away afterwards. The call to
    // at() throws if there are fewer than three spots.
    const engine::Vec2 puddle = Spots().at(2)->Position().XY();
    const engine::Image wet = ReadFrame(*render_, "bathroom_bathtub_dirty.png");
    ASSERT_TRUE(DryFloor());
    // Read straight after the drying, ahead of the wait for the plug, by whose end the camera has
    // moved up to the tub.
    const engine::Image dry = ReadFrame(*render_);
    EXPECT_FALSE(Near(PixelAtWorld(*engine_, wet, puddle), PixelAtWorld(*engine_, dry, puddle), 20))
        << "the puddle is gone from the floor";

    // A point on the water's surface, 2.6 to the left of the water object and 0.3 above it.
    const engine::Vec2 water = Scene()->animWaterTub->Owner().Position().XY() + engine::Vec2{-2.6f, 0.3f};
    ASSERT_TRUE(child.WaitForInput(Plug().Owner()));
    const engine::Image full = ReadFrame(*render_, "bathroom_bathtub_plug.png");
    ASSERT_TRUE(PullPlug(2));
    child.Release();
    ASSERT_TRUE(WaitForToys());
    ReadFrame(*render_, "bathroom_bathtub_toys.png");
    while (!Scene()->listToy.empty())
        ASSERT_TRUE(DropInBasket(*Scene()->listToy.front()));
    // The list is empty as soon as the last toy is dropped, while that toy still flies for about
    // half a second; this wait brings it close to its slot before the frame is read.
    engine_.StepSeconds(0.45);
    const engine::Image clean = ReadFrame(*render_, "bathroom_bathtub_clean.png");
    EXPECT_FALSE(Near(PixelAtWorld(*engine_, full, water), PixelAtWorld(*engine_, clean, water), 12))
        << "the soapy water has drained clear";
}

}  // namespace
}  // namespace lumeko::testing
