#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/kitchen/table_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The table drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the two moments are
/// saved as kitchen_table_dirty.png and kitchen_table_clean.png).
class TableRenderTest : public TableTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name) { return ReadFrame(*render_, name); }
    static bool Sauce(engine::Rgba8 c) { return c.r > 150 && c.g < 110 && c.b < 90; }
    static bool Wood(engine::Rgba8 c) { return c.r > 200 && c.g > 150 && c.g < 200 && c.b > 90 && c.b < 150; }
    engine::RenderSystem* render_ = nullptr;
};

// The red sauce smear shows on the table with the dishes and the tray in; once both wipes are
// done and the rest has faded, the bare wood shows there and no crumb is left on the table.
TEST_F(TableRenderTest, TheSauceShowsUntilTheTowelHasWipedTheTableClean) {
    Open();
    engine_.StepSeconds(1.0 + Tray::kSlideSeconds + 0.2);
    const Vec2 smear{-2.0f, -1.2f};
    const engine::Image dirty = Frame("kitchen_table_dirty.png");
    const engine::Rgba8 before = PixelAtWorld(*engine_, dirty, smear);
    EXPECT_TRUE(Sauce(before)) << int(before.r) << "," << int(before.g) << "," << int(before.b);

    PlayAll();
    engine_.StepSeconds(1.6);  // the towel has left and the praise shines
    const engine::Image clean = Frame("kitchen_table_clean.png");
    const engine::Rgba8 after = PixelAtWorld(*engine_, clean, smear);
    EXPECT_TRUE(Wood(after)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_TRUE(Scene()->AllCrumbsClear());
    EXPECT_GT(Towel().Owner().Position().x, 6.4f + 0.8f) << "the towel has slid out of view";
}

}  // namespace
}  // namespace lumeko::testing
