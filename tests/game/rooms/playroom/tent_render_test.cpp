#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/playroom/tent_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// Both scenes drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the moments are
/// saved as playroom_rug_*.png and playroom_tent_*.png).
class TentRenderTest : public TentActivityTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name) { return ReadFrame(*render_, name); }
    /// Pixels of `frame` in a world box around `at` (every 0.05 unit) that `like` accepts.
    int Count(const engine::Image& frame, Vec2 at, Vec2 half, bool (*like)(engine::Rgba8)) {
        int n = 0;
        for (float x = at.x - half.x; x <= at.x + half.x; x += 0.05f)
            for (float y = at.y - half.y; y <= at.y + half.y; y += 0.05f)
                n += like(PixelAtWorld(*engine_, frame, {x, y})) ? 1 : 0;
        return n;
    }
    static bool Dust(engine::Rgba8 c) {
        return c.r > 125 && c.r < 180 && c.g > 115 && c.g < 170 && c.b > 100 && c.b < 160 && c.r - c.b < 35;
    }
    static bool HeartRug(engine::Rgba8 c) { return c.r > 200 && c.g < 110 && c.b > 90 && c.b < 150; }
    static bool Opening(engine::Rgba8 c) { return c.r < 110 && c.g < 80 && c.b < 70; }
    static bool Flap(engine::Rgba8 c) { return c.r > 235 && c.g > 230 && c.b > 200; }
    static int Brightness(engine::Rgba8 c) { return c.r + c.g + c.b; }
    TentFoldingArea& Area(int i) { return *Tent().popup->listFoldingArea.at(static_cast<std::size_t>(i)); }
    engine::RenderSystem* render_ = nullptr;
};

// Dust lies on the floor until it is swept into the pan; the heart rug then lies on the spot.
TEST_F(TentRenderTest, TheDustGoesIntoThePanAndTheChosenRugLiesOnTheSpot) {
    Open(RugScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([this] { return !Rug().StepSequence().IsActive(); }));
    const engine::Image dusty = Frame("playroom_rug_before.png");
    const Vec2 spot = Rug().rugGuide->Owner().Position().XY();
    for (const auto& dust : Rug().listDust)
        EXPECT_GT(Count(dusty, dust->Owner().Position().XY(), {0.25f, 0.15f}, Dust), 20)
            << dust->Owner().Name();
    EXPECT_EQ(Count(dusty, spot, {0.3f, 0.3f}, HeartRug), 0);

    std::vector<Vec2> piles;
    for (const auto& dust : Rug().listDust)
        piles.push_back(dust->Owner().Position().XY());
    ASSERT_NO_FATAL_FAILURE(tent_play::SweepAll(child));
    ASSERT_TRUE(child.WaitUntil([this] { return Rug().nStep == 2 && !Rug().StepSequence().IsActive(); }));
    const engine::Image swept = Frame("playroom_rug_bar.png");
    for (const Vec2& at : piles)
        EXPECT_EQ(Count(swept, at, {0.25f, 0.15f}, Dust), 0) << "the floor where a pile lay";
    ASSERT_NO_FATAL_FAILURE(tent_play::LayRug(child, 1));
    engine_.StepSeconds(1.8);  // the bar has left
    const engine::Image laid = Frame("playroom_rug_after.png");
    // A plain stretch of the rug, between its hearts and its border.
    EXPECT_GT(Count(laid, spot + Vec2{2.1f, 0}, {0.1f, 0.2f}, HeartRug), 30);
}

// The tied tent's door stands open until the popup's zips shut its left flap; the popup dims
// the room behind the zoomed door.
TEST_F(TentRenderTest, ThePopupDimsTheRoomAndTheZipShutsTheTentsDoor) {
    Open(TentScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([this] { return !Tent().StepSequence().IsActive(); }));
    const Vec2 corner{5.6f, -0.8f};  // bare floor beside the popup's panel
    const int floor = Brightness(PixelAtWorld(*engine_, Frame("playroom_tent_before.png"), corner));
    ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
    tent_play::OpenFlap(child, 0);
    const engine::Image popup = Frame("playroom_tent_popup.png");
    EXPECT_LT(Brightness(PixelAtWorld(*engine_, popup, corner)), floor * 0.8) << "the room is dimmed";
    // Where the door's middle is: dark inside at rest, the flap over it once it is drawn across.
    const Vec2 doorLeft = Tent().popup->animTent->Owner().Position().XY() + Vec2{-0.6f, 1.2f};
    EXPECT_TRUE(Opening(PixelAtWorld(*engine_, popup, doorLeft)));
    ASSERT_TRUE(tent_play::DragFlap(child, Area(0), 3.4f));
    // The right flap's popup shows the same door mirrored: the zipped flap now on the left,
    // the open side on the right.
    tent_play::OpenFlap(child, 1);
    const engine::Image mirrored = Frame("playroom_tent_popup_right.png");
    const Vec2 door = Tent().popup->animTent->Owner().Position().XY();
    EXPECT_TRUE(Opening(PixelAtWorld(*engine_, mirrored, door + Vec2{0.6f, 1.2f})));
    EXPECT_TRUE(Flap(PixelAtWorld(*engine_, mirrored, door + Vec2{-0.6f, 1.2f})));
    ASSERT_TRUE(tent_play::DragFlap(child, Area(1), -3.4f));
    ASSERT_TRUE(child.WaitUntil([this] { return Tent().nStep == 4; }));
    engine_.StepSeconds(0.7);
    const engine::Image done = Frame("playroom_tent_after.png");
    EXPECT_NEAR(Brightness(PixelAtWorld(*engine_, done, corner)), floor, 12) << "the popup has gone";
    const Vec2 tentDoorLeft = Tent().animationTent->Owner().Position().XY() + Vec2{-0.3f, 0.5f};
    EXPECT_TRUE(Flap(PixelAtWorld(*engine_, done, tentDoorLeft))) << "the tent's left flap is shut";
}

}  // namespace
}  // namespace lumeko::testing
