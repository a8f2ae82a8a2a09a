/*
 * Plays the frame activity on an offscreen renderer and judges the new pane by the brightness of
 * the drawn pixels. SetUp installs the renderer that Frame and MaybeSave read from.
 * InnerBrightness turns a picture into one number, so the test can measure the photo alone, drag
 * the pane on, step once and measure again. The two values only compare if nothing else in the
 * frame moves between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "framework/resolution/resolution_manager.h"
#include "tests/game/rooms/living/frame_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The photo frame drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves its photo step.
class FrameRenderTest : public FrameTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        // A machine that cannot draw offscreen skips the test and reports the reason left in why.
        if (render_ == nullptr) GTEST_SKIP() << why;
    }
    engine::Image Frame() { return ReadFrame(*render_); }
    // The sum of three 8-bit channels, so 0 for black up to 765 for white; alpha is left out.
    static int Brightness(engine::Rgba8 p) { return p.r + p.g + p.b; }
    /// The mean brightness of the frame's inner area around its centre.
    int InnerBrightness() {
        const engine::Image frame = Frame();
        const engine::Vec2 centre = Scene()->transfromFrameParent->Position().XY();
        int sum = 0, count = 0;
        // Steps of 0.1 over about 3 by 1.2 world units give roughly 31 x 13 samples, near 400. The
        // inner loop does the counting, so sum / count stays a true mean even if float rounding
        // drops a last row.
        for (float dx = -1.5f; dx <= 1.5f; dx += 0.1f)
            for (float dy = -0.6f; dy <= 0.6f; dy += 0.1f, ++count)
                sum += Brightness(PixelAtWorld(*engine_, frame, centre + engine::Vec2{dx, dy}));
        return sum / count;
    }
    void MaybeSave(const char* name) { ReadFrame(*render_, name); }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(FrameRenderTest, TheNewPaneShowsItsShineOverThePhotoOnlyOnceItIsOnTheFrame) {
    Open();
    ReachPhoto();
    engine_.Step();
    MaybeSave("frame_photo.png");
    const engine::Vec2 bar = Scene()->stickerBar->Position().XY();
    EXPECT_GT(Brightness(PixelAtWorld(*engine_, Frame(), Photo(1).Position().XY())), 0) << "the bar is on screen";
    EXPECT_LT(bar.x, Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize().x);

    ASSERT_TRUE(child.DragOnto(Photo(0), *Scene()->transfromFrameParent));
    // The step's sequence has to end before the baseline is read, or its movement would count as a
    // change made by the pane.
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    const int photoOnly = InnerBrightness();
    ASSERT_TRUE(child.WaitForInput(Pane()));
    ASSERT_TRUE(child.DragOnto(Pane(), *Scene()->transfromFrameParent));
    engine_.Step();
    const int withGlass = InnerBrightness();
    EXPECT_GT(withGlass, photoOnly + 20) << "the pane's film and shine lighten the photo";
    MaybeSave("frame_glass.png");
}

}  // namespace
}  // namespace lumeko::testing
