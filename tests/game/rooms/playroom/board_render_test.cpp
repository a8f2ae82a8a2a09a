#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/game/rooms/playroom/board_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The board drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves the dirty board, the
/// marker popup and the tidy board.
class BoardRenderTest : public BoardTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::RenderSystem* render_ = nullptr;
};

// Points of the doodle's chalk lines (the sun's ring, the house's wall, the flower's stem) and of
// bare slate between them, from the doodle's centre.
constexpr engine::Vec2 kChalk[] = {{-3.18f, 0.95f}, {-1.22f, -1.0f}, {2.06f, -0.71f}};
constexpr engine::Vec2 kSlate{-0.9f, 0.4f};

TEST_F(BoardRenderTest, TheChalkIsDrawnOnTheSlateUntilWipedAndTheMagnetsSitInTheTray) {
    Open();
    const engine::Vec2 centre = Scene()->eraser->mask->Owner().Position().XY();
    engine_.StepSeconds(0.6);
    const engine::Image dirty = ReadFrame(*render_, "playroom_board_dirty.png");
    const engine::Rgba8 slate = PixelAtWorld(*engine_, dirty, centre + kSlate);
    for (const engine::Vec2& chalk : kChalk)
        EXPECT_FALSE(Near(PixelAtWorld(*engine_, dirty, centre + chalk), slate, 40))
            << "chalk at " << chalk.x << ", " << chalk.y;

    ASSERT_TRUE(board_play::PlaceMagnets(child, *Scene()));
    ASSERT_TRUE(WaitStep(2));
    ASSERT_TRUE(board_play::WipeDoodle(child, *Scene()));
    ASSERT_TRUE(WaitStep(3));
    ASSERT_TRUE(child.WaitForInput(Pen(0).Owner()));
    const engine::Image popup = ReadFrame(*render_, "playroom_board_popup.png");
    // The backdrop dims what is behind the panel.
    const engine::Vec2 outside{-5.8f, -3.2f};
    const engine::Rgba8 before = PixelAtWorld(*engine_, dirty, outside),
                        dimmed = PixelAtWorld(*engine_, popup, outside);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, before.r + before.g + before.b - 60);

    ASSERT_TRUE(board_play::PlacePens(child, *Scene()));
    ASSERT_TRUE(WaitStep(4));
    // The popup has closed and the praise's sparkles have not begun.
    engine_.StepSeconds(1.8);
    const engine::Image clean = ReadFrame(*render_, "playroom_board_clean.png");
    for (const engine::Vec2& chalk : kChalk)
        EXPECT_TRUE(Near(PixelAtWorld(*engine_, clean, centre + chalk), slate, 12))
            << "wiped at " << chalk.x << ", " << chalk.y;
}

}  // namespace
}  // namespace lumeko::testing
