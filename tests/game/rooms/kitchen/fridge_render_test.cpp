/*
 * Plays one fridge from opening to fully stocked and checks the result by colour. A dirty, a wiped
 * and a clean frame stay in memory, and positions noted during play pick the points to compare. No
 * reference picture is needed, only a difference between two frames of the same run. The order of
 * play matters, since the dirty frame is the baseline for the wiped one and the wiped frame for
 * the clean one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

// The fridge drawn offscreen at 1280 x 720. LUMEKO_SCREENSHOT_DIR keeps kitchen_fridge_dirty.png,
// kitchen_fridge_stocking.png (the tray in) and kitchen_fridge_clean.png.
namespace lumeko::testing {
namespace {

class FridgeRenderTest : public FridgeTest {
protected:
    // Skipping here keeps the test body from running, so the body can dereference render_ without
    // a check.
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(const engine::Image& frame, engine::Vec3 world) {
        return PixelAtWorld(*engine_, frame, world.XY());
    }
    /// Pixels of a 5 x 5 grid around `world` that differ between the frames.
    int Changed(const engine::Image& a, const engine::Image& b, engine::Vec3 world) {
        int n = 0;
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                // The points are 0.12 apart, so the grid reaches 0.24 from the centre along each
                // axis.
                const engine::Vec3 at =
                    world + engine::Vec3{0.12f * static_cast<float>(x), 0.12f * static_cast<float>(y), 0};
                n += Near(At(a, at), At(b, at), 30) ? 0 : 1;
            }
        return n;
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(FridgeRenderTest, TheStainsAndRottenFoodsShowUntilCleanedAndTheStockedFoodsAfter) {
    Open();
    engine_.StepSeconds(0.6);  // the bin is up
    const engine::Image dirty = ReadFrame(*render_, "kitchen_fridge_dirty.png");
    // The places are noted before play goes on, because a thrown food ends up in the bin and its
    // own position would no longer point at where it lay.
    std::vector<engine::Vec3> stains, rotten;
    for (FridgeStain* stain : Stains())
        stains.push_back(stain->Owner().Position());
    for (const auto& food : Scene()->listRottenFood)
        rotten.push_back(food->Owner().Position());

    ASSERT_TRUE(ThrowAll());
    ASSERT_TRUE(PumpCleanser());
    ASSERT_TRUE(WipeStains());
    ASSERT_TRUE(WaitFor(State::Shelf));
    engine_.StepSeconds(2);  // the last stain has faded and the cloth has left
    const engine::Image wiped = ReadFrame(*render_);
    // Stains that are not done are left out, as the scene may hold more than the ten the step
    // needs. Each one is compared at a single point, its centre.
    int cleaned = 0;
    for (FridgeStain* stain : Stains())
        if (stain->IsDone())
            cleaned +=
                Near(At(dirty, stain->Owner().Position()), At(wiped, stain->Owner().Position()), 30) ? 0 : 1;
    EXPECT_EQ(cleaned, 10) << "every wiped stain is gone from the picture";
    for (const engine::Vec3& place : rotten)
        EXPECT_GE(Changed(dirty, wiped, place), 3) << "a rotten food still shows at " << place.x;

    ASSERT_TRUE(LevelAll());
    engine_.StepSeconds(1.5);
    ReadFrame(*render_, "kitchen_fridge_stocking.png");
    ASSERT_TRUE(StockAll());
    engine_.StepSeconds(2.5);  // the tray has left, the praise sparkles
    const engine::Image clean = ReadFrame(*render_, "kitchen_fridge_clean.png");
    for (const auto& food : Scene()->listFoodSet) {
        const engine::Vec3 at = food->Owner().Position();
        EXPECT_GE(Changed(wiped, clean, at), 3) << "a stocked food shows at " << at.x << ", " << at.y;
    }
}

}  // namespace
}  // namespace lumeko::testing
