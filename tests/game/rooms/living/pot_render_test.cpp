/*
 * Checks what the pot and sun scenes draw by sampling offscreen frames at world positions. The
 * tests count samples of one colour inside a rectangle, or compare one point between two frames,
 * so they depend on thresholds and order and not on stored pictures. A frame shows the last step
 * drawn, so the engine must step after a change before the change can be read.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <string>

#include "engine/core/image.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/game/rooms/living/pot_fixture.h"
#include "tests/support/offscreen.h"

namespace lumeko::testing {
namespace {

class PotRenderTest : public PotTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why, kWidth, kHeight);
        // Skipping in SetUp also keeps the test body from running, where Frame would dereference
        // the null render_.
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    /// The last drawn frame; also saved as `name`.png under LUMEKO_SCREENSHOT_DIR when set.
    engine::Image Frame(const std::string& name) { return ReadFrame(*render_, name + ".png"); }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec2 world) {
        return PixelAtWorld(*engine_, frame, world);
    }
    // Blue measured against the mean of red and green: sky-like (100, 160, 220) gives 90, yellow
    // (200, 180, 60) gives -130, and any grey gives 0.
    static int Blue(engine::Rgba8 c) { return c.b - (c.r + c.g) / 2; }

    engine::RenderSystem* render_ = nullptr;
};

TEST_F(PotRenderTest, ThePlantGrowsLeafByLeafWhileWatered) {
    OpenPot();
    ReachPourWater(0, 1);
    const engine::Vec2 pot = PotAt(1).Owner().Position().XY();
    // Green pixels of the plant above the right pot (the water drops are blue, the wall is not green).
    auto plant = [&](const engine::Image& frame) {
        int green = 0;
        // Steps of 0.05 over 1.4 by 2.8 units take roughly 1,600 samples, so the result is a
        // measure of area, not a count of screen pixels.
        for (float x = -0.7f; x <= 0.7f; x += 0.05f) {
            for (float y = 0.6f; y <= 3.4f; y += 0.05f) {
                const engine::Rgba8 c = At(frame, pot + engine::Vec2{x, y});
                // Green must lead both other channels by more than 25: (60, 120, 70) counts, (100,
                // 120, 90) does not.
                green += c.g > c.r + 25 && c.g > c.b + 25 ? 1 : 0;
            }
        }
        return green;
    };
    const int before = plant(Frame("pot_before_watering"));
    ASSERT_TRUE(child.Press(Can().Owner()));
    ASSERT_TRUE(child.MoveTo(CanOver(1)));
    std::vector<int> grown;
    // The holds add up because the finger stays down between frames: the pictures come after 90,
    // 510 and 1110 frames of holding.
    for (const auto& [frames, name] : {std::pair{90, "pot_watering_early"}, std::pair{420, "pot_watering_middle"},
                                       std::pair{600, "pot_watering_late"}}) {
        child.Hold(frames);
        grown.push_back(plant(Frame(name)));
    }
    child.Release();
    EXPECT_GT(grown[0], before) << "a sprout shows soon after the water";
    EXPECT_GT(grown[1], grown[0]) << "it grows on while watered";
    EXPECT_GT(grown[2], grown[1]);
}

TEST_F(PotRenderTest, BugsInTheJarAreDrawnOnlyInsideItsMask) {
    OpenPot();
    ReachPourWater();
    // Both pots grown at once (watering is drawn above); a frame of water moves the scene on.
    PotAt(0)._pourDone = PotAt(1)._pourDone = true;
    ASSERT_TRUE(child.Press(Can().Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_state == State::CatchBug; }));
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return !Pot()->StepSequence().IsActive(); }));
    engine::Object& bug = *BugsHighestFirst()[0];
    ASSERT_TRUE(CatchAndCarry(bug));
    child.Release();
    engine_.StepSeconds(1.2);
    const engine::Image frame = Frame("pot_bugs");
    const engine::Vec2 jar = Pot()->objectJar->Position().XY();
    auto redIn = [&](float x0, float x1, float y0, float y1) {
        int red = 0;
        for (float y = y0; y < y1; y += 0.02f)
            for (float x = x0; x < x1; x += 0.02f) {
                const engine::Rgba8 c = At(frame, jar + engine::Vec2{x, y});
                // Strong red with little else: (200, 60, 50) counts, a pink (230, 120, 120) does
                // not.
                if (c.r > 180 && c.g < 90 && c.b < 90)
                    ++red;
            }
        return red;
    };
    EXPECT_GT(redIn(-0.8f, 0.8f, -0.9f, 0.9f), 100) << "the red bug shows inside the jar";
    // Pushed half over the mask's right edge (x + 0.8), only its inner half is drawn.
    bug.SetPosition(Pot()->objectJar->Position() + engine::Vec3{0.8f, -0.3f, 0});
    // Moving the bug does not alter the frame already drawn; this step draws it at its new place.
    engine_.Step();
    const engine::Image straddling = Frame("pot_bug_straddling");
    // Same colour test as redIn, but on the second frame and in a band of rows around the bug's
    // new height.
    auto redNow = [&](float x0, float x1) {
        int red = 0;
        for (float y = -0.4f; y < 0.3f; y += 0.02f)
            for (float x = x0; x < x1; x += 0.02f) {
                const engine::Rgba8 c = At(straddling, jar + engine::Vec2{x, y});
                if (c.r > 180 && c.g < 90 && c.b < 90)
                    ++red;
            }
        return red;
    };
    // The two strips stop at 0.78 and start at 0.84, leaving out the mask's edge at 0.8, where
    // blended pixels could upset either count.
    EXPECT_GT(redNow(0.5f, 0.78f), 20) << "inside the mask";
    EXPECT_EQ(redNow(0.84f, 1.1f), 0) << "outside the mask";
}

TEST_F(PotRenderTest, TheBeamShowsOnlyOnceTheSunIsIn) {
    engine_.LoadNow(SunScene::kSceneName);
    engine_.StepSeconds(1.5);
    // On the line from the pivot toward the right pot, where nothing but sky is behind the beam.
    const engine::Vec2 inBeam{3 * 3.7f / 5.8f, 0};
    // Taken before the beam accepts touches, as the reference for the bare sky.
    const engine::Image early = Frame("sun_arriving");
    ASSERT_TRUE(child.WaitForInput(Beam().Owner()));
    ASSERT_TRUE(child.Press(Beam().Owner()));
    // The sampled point follows from this target: from a pivot at (0, 3.7) the finger is 5.8 down
    // and 3 across, so at height 0, 3.7 down, the beam's middle is at x = 3 * 3.7 / 5.8, about
    // 1.91. Changing the target means recomputing inBeam.
    ASSERT_TRUE(child.MoveTo({3, -2.1f}));
    child.Hold(60);
    const engine::Image lit = Frame("sun_lighting");
    child.Release();
    // Yellow over the sky lowers the blueness: if the early frame gives 90, the lit one must be
    // below 60.
    EXPECT_GT(Blue(At(early, inBeam)), Blue(At(lit, inBeam)) + 30) << "the yellow beam covers the sky";
}

}  // namespace
}  // namespace lumeko::testing
