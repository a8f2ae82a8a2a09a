/*
 * Checks what the sofa scene looks like by drawing it offscreen and reading pixels back. The first
 * test samples the same world point before and after a tool has worked there, so a change in
 * colour shows that the dust or feather has gone. The second collects blue thread pixels around
 * the needle's eye and compares where they lie before and after a sideways pull. Scene steps are
 * played by the fixture's helpers, and the waits between them keep moving tools out of the sampled
 * spots.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "tests/game/rooms/living/sofa_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The sofa drawn offscreen at 1280 x 720; LUMEKO_SCREENSHOT_DIR saves the dusty and the clean sofa.
class SofaRenderTest : public SofaTest {
protected:
    void SetUp() override {
        std::string why;
        // Without an offscreen renderer there are no pixels to compare, so the tests are skipped
        // with the reason instead of failing.
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame() { return ReadFrame(*render_); }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec2 world) {
        return PixelAtWorld(*engine_, frame, world);
    }
    /// At half size: the dust's fine grain would make a full-size picture large.
    void MaybeSave(const char* name) {
        const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR");
        if (dir == nullptr)
            return;
        const engine::Image frame = Frame();
        engine::Image half(frame.width / 2, frame.height / 2);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                // Each small pixel is the mean of a 2 x 2 block: (3, 2) averages (6, 4), (7, 4),
                // (6, 5) and (7, 5). The sums are int because four channel values can reach 1020,
                // too much for a byte.
                int sum[4] = {0, 0, 0, 0};
                for (int d = 0; d < 4; ++d) {
                    const engine::Rgba8 p = frame.At(2 * x + d % 2, 2 * y + d / 2);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
                half.At(x, y) = {static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                                 static_cast<uint8_t>(sum[2] / 4), static_cast<uint8_t>(sum[3] / 4)};
            }
        EXPECT_TRUE(engine::SavePng(half, std::string(dir) + "/" + name));
    }
    /// A pixel of the blue thread.
    static bool Thread(engine::Rgba8 c) { return c.b > 200 && c.r < 60 && c.g < 60; }
    /// Thread pixels drawn near the needle's eye, and their mean screen column.
    void ThreadNearEye(const engine::Image& frame, int& count, float& meanX) {
        // Samples a grid of world points 0.04 apart within 0.6 of the eye on either axis. The mean
        // is therefore in world units, comparable between frames although the grid moves with the
        // needle. With no thread found it is 0, so callers check the count as well.
        const engine::Vec2 eye = TheNeedle().needleEnd->Position().XY();
        count = 0;
        float sumX = 0;
        for (float dy = -0.6f; dy <= 0.6f; dy += 0.04f)
            for (float dx = -0.6f; dx <= 0.6f; dx += 0.04f)
                if (Thread(PixelAtWorld(*engine_, frame, eye + engine::Vec2{dx, dy}))) {
                    ++count;
                    sumX += eye.x + dx;
                }
        meanX = count > 0 ? sumX / static_cast<float>(count) : 0;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(SofaRenderTest, TheDustShowsOnTheSeatUntilVacuumedAndTheSofaEndsWithoutFeathers) {
    Open();
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    // A solid dust pixel and where it is seen.
    const SketchSurface& s = *Dust().Surface();
    // The search keeps 40 pixels away from the picture's edges and looks in its left half, in
    // steps of 7. It needs an alpha of at least 200, because a faint pixel might barely change the
    // colour on screen.
    engine::Vec2 dusty{};
    bool found = false;
    for (int y = 40; y < s.Height() - 40 && !found; y += 7)
        for (int x = 40; x < s.Width() / 2 && !found; x += 7)
            if (s.Pixel(x, y).a >= 200) {
                // The half pixel aims at the pixel's centre. With a zero position of (-300, -200),
                // pixel (40, 47) is seen at (-2.595, -1.525).
                dusty = (Dust().SketchZeroPos() + engine::Vec2{x + 0.5f, y + 0.5f}) / 100.0f;
                found = true;
            }
    ASSERT_TRUE(found);
    engine_.Step();
    const engine::Rgba8 withDust = At(Frame(), dusty);
    MaybeSave("sofa_dusty.png");

    SweepVacuum();
    engine_.StepSeconds(0.6);  // the dust has faded; the camera is still on the seat
    const engine::Rgba8 vacuumed = At(Frame(), dusty);
    EXPECT_FALSE(Near(withDust, vacuumed, 20)) << "the seat shows where the dust was";

    WaitForBasket();
    for (int i = 0; i < CottonBasket::kBallsToFill; ++i)
        ASSERT_TRUE(DropBall()) << i;
    ASSERT_TRUE(child.WaitUntil(
        [this] { return TheNeedle().isCheckingPass && ChildPlayer::CanTouch(TheNeedle().Owner()); }));
    for (int k = 0; k < Needle::kGuides; ++k)
        ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()) && PassGuide()) << k;
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Roller; }));
    // The place is noted before rolling, because a picked-up feather travels with the roller and
    // no longer marks the spot.
    const engine::Vec2 feather = TheRoller().listFeather[0]->Owner().Position().XY();
    ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
    const engine::Rgba8 withFeather = At(Frame(), feather);
    RollAll();
    ASSERT_EQ(Scene()->_state, State::Finish);
    engine_.StepSeconds(2.5);  // the roller has gone; the praise sparkles
    const engine::Rgba8 clean = At(Frame(), feather);
    EXPECT_FALSE(Near(withFeather, clean, 20)) << "the feather is gone from the sofa";
    MaybeSave("sofa_clean.png");
}

TEST_F(SofaRenderTest, TheThreadIsDrawnToTheNeedlesEyeAndFollowsItWhileSewing) {
    Open();
    ReachNeedle();
    ASSERT_TRUE(child.Press(TheNeedle().Owner()));
    // A pull of 0.7 is well short of the first pass, so the needle stays in the finger's hold for
    // both frames.
    ASSERT_TRUE(child.MoveBy({0, -0.7f}, 0.05f));
    int count = 0;
    float before = 0, after = 0;
    ThreadNearEye(ReadFrame(*render_, "sew_pulling.png"), count, before);
    EXPECT_GT(count, 20) << "the thread reaches the eye while the needle is pulled";
    ASSERT_TRUE(child.MoveBy({0.8f, 0}, 0.05f));
    ThreadNearEye(ReadFrame(*render_, "sew_pulled_aside.png"), count, after);
    EXPECT_GT(count, 20);
    // The eye moved 0.8 aside. Half of that is enough, because the mean also takes in thread up to
    // 0.6 away from the eye, which need not shift as far.
    EXPECT_GT(after - before, 0.4f) << "the thread went along with the needle";
    child.Release();
}

}  // namespace
}  // namespace lumeko::testing
