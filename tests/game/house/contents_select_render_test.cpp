/*
 * Renders the house hub into an offscreen image and judges it by the brightness of pixels found
 * through world positions. A test prepares the progress in DataMNG, lets the hub open, then reads
 * a frame. One test compares two frames at the same spots, the other compares two rooms within a
 * single frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/image.h"
#include "engine/render/render_system.h"
#include "game/core/data_mng.h"
#include "game/house/contents_select.h"
#include "tests/game/house/house_fixture.h"
#include "tests/support/offscreen.h"

namespace lumeko::testing {
namespace {

class ContentsSelectRenderTest : public HouseTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    void SetUp() override {
        std::string why;
        // The renderer goes in before the base set-up registers the scenes. Where none can be
        // installed, the skip returns from here with the reason in `why`, and the test body does
        // not run.
        render_ = InstallOffscreenRender(*engine_, why, kWidth, kHeight);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
        HouseTest::SetUp();
    }
    engine::Image Frame() { return ReadFrame(*render_); }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec3 world) {
        return PixelAtWorld(*engine_, frame, world.XY());
    }
    static int Brightness(engine::Rgba8 c) { return c.r + c.g + c.b; }

    engine::RenderSystem* render_ = nullptr;
};

TEST_F(ContentsSelectRenderTest, TutorialDimsTheHouseButLeavesTheStickerBookButtonInTheLight) {
    DataMNG::Instance().ClearInteraction(1);
    DataMNG::STAGE_CLEAR = false;
    DataMNG::CLEAR_INTERACT = 1;
    Arrive();
    const engine::Vec3 sky{2.0f, 3.3f, 0};
    const engine::Vec3 button = Hub().uiButtons[1]->Owner().Position();
    const engine::Image before = Frame();
    engine_.StepSeconds(3);
    ASSERT_TRUE(Hub().stickerTutorial->hand->ActiveSelf());
    const engine::Image after = Frame();
    // Brightness sums three 8-bit channels, so a drop of 60 means an average of 20 per channel.
    EXPECT_LT(Brightness(At(after, sky)), Brightness(At(before, sky)) - 60) << "the backdrop dims the sky";
    EXPECT_NEAR(Brightness(At(after, button)), Brightness(At(before, button)), 12)
        << "the cut-out keeps the button";
}

TEST_F(ContentsSelectRenderTest, DirtyPlacesShowTheirDirtAndCleanOnesDoNot) {
    DataMNG::Instance().ClearInteraction(3);
    DataMNG::STAGE_CLEAR = false;
    Arrive();
    engine_.Step();
    const engine::Image frame = Frame();
    // The same spot of the bedroom (clean) and of the bathroom (dirty): the dirt darkens and varies.
    auto spread = [&](int room) {
        const engine::Vec3 origin = Hub().places[static_cast<size_t>(room)]->Owner().Position();
        // 999 lies above the highest possible sum, 3 * 255 = 765, so the first sample replaces it.
        int lo = 999, hi = 0;
        for (float x = -0.8f; x <= 0.8f; x += 0.05f) {
            const int b = Brightness(At(frame, origin + engine::Vec3{x, 1.3f, 0}));
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        return hi - lo;
    };
    EXPECT_LT(spread(3), 40) << "a plain clean wall";
    EXPECT_GT(spread(2), 80) << "specks of dirt";
}

}  // namespace
}  // namespace lumeko::testing
