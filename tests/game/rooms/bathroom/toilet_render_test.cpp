#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The toilet drawn offscreen at 1280 x 720.
class ToiletRenderTest : public ToiletTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(Vec2 world) { return PixelAtWorld(*engine_, ReadFrame(*render_), world); }
    static bool Brown(engine::Rgba8 c) { return c.r > c.b + 40 && c.g > c.b + 20 && c.r < 210; }
    // The bowl's inside, in its two shades.
    static bool Porcelain(engine::Rgba8 c) {
        return Near(c, {216, 232, 240, 255}, 10) || Near(c, {228, 240, 246, 255}, 10);
    }
    // White suds with pale blue bubble rims.
    static bool Foam(engine::Rgba8 c) { return c.r > 185 && c.g > 220 && c.b > 235; }
    static std::string Show(engine::Rgba8 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
    engine::RenderSystem* render_ = nullptr;
};

// A stain spot low on the bowl's left and the murky water over the drain.
constexpr Vec2 kStainSpot{-1.2f, -1.25f};
constexpr Vec2 kWater{0.6f, -0.85f};

// Dirty at the start: a brown stain on the bowl and murky water; the boom clears the water.
TEST_F(ToiletRenderTest, TheBowlStartsStainedWithMurkyWaterAndTheBoomClearsTheWater) {
    Open();
    const engine::Rgba8 stain = At(kStainSpot), water = At(kWater);
    EXPECT_TRUE(Brown(stain)) << Show(stain);
    EXPECT_TRUE(Brown(water)) << Show(water);

    KillFliesDirectly();
    WaitForStep(State::Plunge);
    StickPlunger();
    ReadFrame(*render_, "bathroom_toilet_plunger.png");
    PullToBoom();
    engine_.StepSeconds(0.6);
    const engine::Rgba8 clear = At(kWater);
    EXPECT_GT(clear.b, clear.r + 40) << "blue water: " << Show(clear);
}

// The foam covers the stain where the bottle has sprayed, under its nozzle.
TEST_F(ToiletRenderTest, FoamShowsWhereTheNozzlePassed) {
    Open();
    Scene()->flyKiller->Inactivate(false);
    Scene()->SetState(State::Cleaner);
    WaitForStep(State::Cleaner);
    const Vec2 target{0.9f, -0.05f};  // a stain spot on the bowl's right
    const engine::Rgba8 before = At(target);
    EXPECT_TRUE(Brown(before)) << Show(before);
    ToiletCleaner& bottle = *Scene()->cleaner;
    ASSERT_TRUE(child.Press(bottle.Owner()));
    const Vec2 grab = child.Pointer() - bottle.Owner().Position().XY();
    const Vec2 nozzle = toilet_layout::kNozzle.XY();
    child.MoveTo(target + Vec2{0.4f, 0.3f} - nozzle + grab);
    child.MoveTo(target - Vec2{0.2f, 0.1f} - nozzle + grab, 0.05f);
    child.Release();
    child.Engine().StepSeconds(0.6);  // past the spray's mist
    bottle.Owner().SetPosition({9, 0, 0});
    engine_.Step();
    ReadFrame(*render_, "bathroom_toilet_foam.png");
    const engine::Rgba8 after = At(target);
    EXPECT_TRUE(Foam(after)) << Show(after);
}

// Played to the end, the finish leaves a clean bowl: no stain, no foam, clear water.
TEST_F(ToiletRenderTest, TheFinishLeavesACleanBowl) {
    Open();
    KillFliesDirectly();
    PlayFromPlungeToFlush();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Finish; }));
    engine_.StepSeconds(4.9);
    ReadFrame(*render_, "bathroom_toilet_clean.png");
    const engine::Rgba8 clean = At(kStainSpot);
    EXPECT_TRUE(Porcelain(clean)) << Show(clean);
    const engine::Rgba8 water = At(kWater);
    EXPECT_GT(water.b, water.r + 40) << Show(water);
}

}  // namespace
}  // namespace lumeko::testing
