#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bathroom/hanging_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The line drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves the start and the end.
class HangingRenderTest : public HangingTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame() { return ReadFrame(*render_); }
    void MaybeSave(const engine::Image& frame, const char* name) {
        if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR"))
            EXPECT_TRUE(engine::SavePng(frame, std::string(dir) + "/" + name));
    }
    /// How much bluer than red the wet patch of the white shirt on the first hanger is drawn.
    int WetTint(const engine::Image& frame) {
        const engine::Vec2 patch = UnderHook(Hanger(0)) + engine::Vec2{-0.2f, 0.1f};
        const engine::Rgba8 c = PixelAtWorld(*engine_, frame, patch);
        return int(c.b) - int(c.r);
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(HangingRenderTest, TheHungShirtShowsItsWetPatchUntilTheSunHasDriedIt) {
    Open();
    MaybeSave(Frame(), "bathroom_hanging_start.png");
    HangAll();
    const int wet = WetTint(Frame());
    HangingSun& sun = *Scene()->sun;
    ASSERT_TRUE(child.WaitUntil([&sun] { return sun.IsLeaving(); }));
    engine_.StepSeconds(1.5);
    const engine::Image done = Frame();
    MaybeSave(done, "bathroom_hanging_done.png");
    EXPECT_GT(wet, 25) << "wet, the shirt shows a blue patch";
    EXPECT_LT(WetTint(done), 12) << "dry, the shirt is white";
}

}  // namespace
}  // namespace lumeko::testing
