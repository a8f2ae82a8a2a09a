#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/game/rooms/kitchen/shelf_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The shelf drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves the full shelf.
class ShelfRenderTest : public ShelfTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(ShelfRenderTest, EachPlacedItemIsDrawnInItsSlotAndTheTrayIsGoneAtTheEnd) {
    Open();
    std::vector<engine::Vec2> slots;
    for (const auto& position : Scene()->listShelfPosition)
        for (size_t k = 0; k < position->listPosition.size(); ++k) {
            // A hung ladle is drawn below its hook.
            const float drop = position->nType == shelf_kind::kScoops ? ShelfPosition::kHangDrop : 0;
            slots.push_back(position->listPosition[k]->Position().XY() - engine::Vec2{0, drop});
        }
    engine_.Step();
    const engine::Image empty = ReadFrame(*render_);
    const engine::Vec2 trayCentre = Scene()->transformTray->Position().XY();
    const engine::Rgba8 trayBefore = PixelAtWorld(*engine_, empty, trayCentre + engine::Vec2{0.6f, 1.2f});

    PlaceAll();
    // The landing sparkles have died out and the praise's have not begun.
    engine_.StepSeconds(1.2);
    ASSERT_FALSE(Scene()->particlesPut[4]->ActiveSelf());
    const engine::Image full = ReadFrame(*render_);
    // Around each slot, some pixels of its item show (a spoon partly inside its jar, a white
    // plate centre like the wall).
    for (const engine::Vec2& slot : slots) {
        int changed = 0;
        for (float dy = -0.5f; dy <= 0.5f; dy += 0.25f)
            for (float dx = -0.5f; dx <= 0.5f; dx += 0.25f) {
                const engine::Vec2 at = slot + engine::Vec2{dx, dy};
                changed +=
                    Near(PixelAtWorld(*engine_, empty, at), PixelAtWorld(*engine_, full, at), 20) ? 0 : 1;
            }
        EXPECT_GE(changed, 3) << "slot at " << slot.x << ", " << slot.y;
    }
    engine_.StepSeconds(0.9);
    const engine::Image end = ReadFrame(*render_, "kitchen_shelf.png");
    EXPECT_FALSE(Near(trayBefore, PixelAtWorld(*engine_, end, trayCentre + engine::Vec2{0.6f, 1.2f}), 20))
        << "the tray has left";
}

}  // namespace
}  // namespace lumeko::testing
