/*
 * Draws the sterilizer in three states, open, shut and running, and compares single pixels between
 * the frames. The fixture's gestures move the scene from one state to the next, so the frames must
 * be read in that order. World points are taken from the door's hinge, which ties the samples to
 * the door instead of to fixed screen places.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/kitchen/sterilizer_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

// The sterilizer drawn offscreen at 1280 x 720. LUMEKO_SCREENSHOT_DIR keeps kitchen_sterilizer.png
// (the open door under its arrow), kitchen_sterilizer_shut.png and kitchen_sterilizer_running.png.
namespace lumeko::testing {
namespace {

class SterilizerRenderTest : public SterilizerTest {
protected:
    // Without an offscreen renderer the test is skipped with the reason given, and render_ is
    // never used while null.
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec3 world) {
        return PixelAtWorld(*engine_, frame, world.XY());
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(SterilizerRenderTest, TheLidStandsOpenAboveTheDishesThenCoversThemAndSteamFillsIt) {
    Open();
    engine::Object& door = Door().Owner();
    const engine::Vec3 hinge = door.Position();
    // Over the open lid, and over the chamber the shut lid covers.
    const engine::Vec3 aboveHinge = hinge + engine::Vec3{-1.2f, 1.0f, 0};
    const engine::Vec3 chamber = hinge + engine::Vec3{-0.85f, -1.2f, 0};  // where the steam is thickest
    // Waits until the arrow is over 0.3 units into its drop, so the first picture catches it
    // pointing.
    ASSERT_TRUE(child.WaitUntil(
        [this] { return Scene()->arrow->LocalPosition().y < Scene()->_arrowPositionOriginal.y - 0.3f; }));
    ReadFrame(*render_, "kitchen_sterilizer.png");
    // This second open frame is the one compared: the guide is over and the lid rests.
    WaitForStillDoor();
    const engine::Image open = ReadFrame(*render_);

    CloseDoor();
    engine_.StepSeconds(0.6);  // the machine's squash is over
    const engine::Image shut = ReadFrame(*render_, "kitchen_sterilizer_shut.png");
    EXPECT_FALSE(Near(At(open, aboveHinge), At(shut, aboveHinge), 20)) << "the lid no longer stands up";
    // The tolerance is 6 here and 20 elsewhere, because clear glass shifts the colour far less
    // than steam or a missing lid.
    EXPECT_FALSE(Near(At(open, chamber), At(shut, chamber), 6)) << "the glass lid lies over the chamber";

    ASSERT_TRUE(child.Tap(Button().Owner()));
    engine_.StepSeconds(2);
    const engine::Image running = ReadFrame(*render_, "kitchen_sterilizer_running.png");
    EXPECT_FALSE(Near(At(shut, chamber), At(running, chamber), 20)) << "steam fogs the glass";
    const engine::Rgba8 fog = At(running, chamber);
    // The sum of the three channels serves as brightness, so the fog must be lighter and not
    // merely different.
    EXPECT_GT(fog.r + fog.g + fog.b, At(shut, chamber).r + At(shut, chamber).g + At(shut, chamber).b)
        << "and whitens it";
}

}  // namespace
}  // namespace lumeko::testing
