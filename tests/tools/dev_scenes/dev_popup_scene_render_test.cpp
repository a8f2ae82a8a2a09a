/*
 * Draws the popup scene offscreen and judges it by single pixels. One test reads the background
 * while popups are open and again after the last has closed, running the scene's actions in
 * between; the other looks for the toast's strip near the bottom edge. The popup count comes from
 * the PopupManager singleton.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/image.h"
#include "shell/popup/popup_manager.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_popup_scene.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Popup::PopupManager;

void MaybeSave(engine::RenderSystem& render, const std::string& name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
}

// A pixel of the plain background between the button columns, near the bottom edge.
engine::Rgba8 Floor(const engine::Image& frame) { return frame.At(640, frame.height - 10); }

TEST_F(DevSceneTest, DevPopupDimsTheSceneUnderItsPopupsAndTakesItAwayWhenTheLastCloses) {
    Load(tools::RegisterDevPopupScene, "dev_popup");
    engine_.StepSeconds(1.0);
    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_popup_start.png");
    EXPECT_EQ(PopupManager::Instance().ActiveCount(), 1) << "the scene opens with the no-internet error";
    // Kept from the moment when the opening popup is up, for comparison with the same pixel at the
    // end.
    const engine::Rgba8 dimmed = Floor(frame);

    for (const std::string& action : tools::DevPopupActions()) {
        // Close top would take away the opening popup, which this loop keeps at the bottom of the
        // stack. The toast has its own test below.
        if (action == "Close top" || action == "Toast") continue;
        ASSERT_TRUE(tools::DevPopupRun(*engine_, action));
        engine_.StepSeconds(0.5);
        ASSERT_TRUE(render_->ReadPixels(frame));
        std::string file = "dev_popup_" + action + ".png";
        std::erase(file, ' ');
        MaybeSave(*render_, file);
        while (PopupManager::Instance().ActiveCount() > 1) PopupManager::Instance().DestroyPopup();
    }
    // The loop unwinds the stack down to one popup, so this call closes the opening one.
    PopupManager::Instance().DestroyPopup();
    engine_.StepSeconds(5.5);  // the opening toast is gone too
    ASSERT_TRUE(render_->ReadPixels(frame));
    EXPECT_EQ(PopupManager::Instance().ActiveCount(), 0);
    const engine::Rgba8 open = Floor(frame);
    EXPECT_TRUE(Near(open, {204, 230, 219, 255}, 6)) << "the scene's own colour once nothing is open";
    // With the open green at 230, the dimmed green has to be below 210.
    EXPECT_LT(dimmed.g + 20, open.g) << "the dim darkens the scene while a popup is open";
}

TEST_F(DevSceneTest, DevPopupToastShowsNearTheBottomAboveTheDim) {
    Load(tools::RegisterDevPopupScene, "dev_popup");
    engine_.StepSeconds(0.5);
    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    const engine::Rgba8 strip = frame.At(640, frame.height - 54);  // under the text, inside the strip
    const engine::Rgba8 beside = frame.At(640, frame.height - 10);
    // Both pixels share a column and the same dim, so the gap of more than 30 in red comes from
    // the strip.
    EXPECT_LT(strip.r + 30, beside.r) << "the toast's dark strip 48.5 above the bottom edge";
}

}  // namespace
}  // namespace lumeko::testing
