/*
 * Plays a sewing move by touch and then checks in rendered frames that the thread is drawn up to
 * the needle's eye. Each frame is sampled on a grid around the eye's current position, which gives
 * a number of thread-coloured samples and their mean column. Comparing the means of two frames
 * shows whether the thread moved with the needle. Where no offscreen renderer can be installed,
 * the fixture skips the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/living/sofa_fixture.h"
#include "tests/support/offscreen.h"

namespace lumeko::testing {
namespace {

/// The sewing drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR keeps the frames.
class SofaThreadRenderTest : public SofaTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    static bool Thread(engine::Rgba8 c) { return c.b > 200 && c.r < 60 && c.g < 60; }
    /// Thread pixels drawn near the needle's eye, and their mean screen column.
    void ThreadNearEye(const engine::Image& frame, int& count, float& meanX) {
        const engine::Vec2 eye = TheNeedle().needleEnd->Position().XY();
        count = 0;
        float sumX = 0;
        // Samples lie 0.04 units apart over a square 1.2 units wide, so `count` counts grid
        // samples, not distinct frame pixels.
        for (float dy = -0.6f; dy <= 0.6f; dy += 0.04f)
            for (float dx = -0.6f; dx <= 0.6f; dx += 0.04f)
                if (Thread(PixelAtWorld(*engine_, frame, eye + engine::Vec2{dx, dy}))) {
                    ++count;
                    sumX += eye.x + dx;
                }
        // Zero stands for no thread found, so `meanX` only has meaning together with a checked
        // `count`.
        meanX = count > 0 ? sumX / static_cast<float>(count) : 0;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(SofaThreadRenderTest, TheThreadIsDrawnToTheNeedlesEyeAndFollowsItWhileSewing) {
    Open();
    ReachNeedle();
    ASSERT_TRUE(child.Press(TheNeedle().Owner()));
    ASSERT_TRUE(child.MoveBy({0, -0.7f}, 0.05f));
    int count = 0;
    float before = 0, after = 0;
    ThreadNearEye(ReadFrame(*render_, "sew_pulling.png"), count, before);
    EXPECT_GT(count, 20) << "the thread reaches the eye while the needle is pulled";
    ASSERT_TRUE(child.MoveBy({0.8f, 0}, 0.05f));
    ThreadNearEye(ReadFrame(*render_, "sew_pulled_aside.png"), count, after);
    EXPECT_GT(count, 20);
    EXPECT_GT(after - before, 0.4f) << "the thread went along with the needle";
    child.Release();
}

}  // namespace
}  // namespace lumeko::testing
