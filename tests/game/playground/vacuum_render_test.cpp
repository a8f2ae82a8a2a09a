#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/render_system.h"
#include "tests/game/playground/vacuum_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The robot race drawn offscreen.
class VacuumRenderTest : public VacuumTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Rgba8 At(Vec2 world) { return PixelAtWorld(*engine_, ReadFrame(*render_), world); }
    // Dust is grey, the wooden floor a warm tan.
    static bool Dust(engine::Rgba8 c) { return std::abs(int(c.r) - int(c.b)) < 45 && c.r < 215; }
    static bool Floor(engine::Rgba8 c) { return int(c.r) - int(c.b) > 60; }
    engine::RenderSystem* render_ = nullptr;
};

// Dust shows on the floor until a robot drives over it, then the floor is clean there; the
// player's gauge icon has risen and the magnet's reach shows around the robot.
TEST_F(VacuumRenderTest, DustShowsUntilCollectedAndTheGaugeRises) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    const Vec2 spot{1, 2};
    const engine::Rgba8 clean = At(spot);
    EXPECT_TRUE(Floor(clean)) << int(clean.r) << "," << int(clean.g) << "," << int(clean.b);
    VacuumCleanerItem& dust = Drop(vacuum::kDustA, spot);
    engine_.StepSeconds(0.4);
    const engine::Rgba8 dirty = At(spot);
    EXPECT_TRUE(Dust(dirty)) << int(dirty.r) << "," << int(dirty.g) << "," << int(dirty.b);
    VacuumCleanerGauge& gauge = *Scene().gauge;
    const float iconBefore = gauge.listIcon[0]->Owner().Position().y;

    DriveOnto(Tami(), dust);
    Tami().Owner().SetPosition({-3, -1.5f, 0});
    engine_.StepSeconds(1.1);
    const engine::Rgba8 after = At(spot);
    EXPECT_TRUE(Floor(after)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_GT(gauge.listIcon[0]->Owner().Position().y, iconBefore);

    // The magnet's pink reach shows beside the robot, off its body.
    const Vec2 beside = Tami().Owner().Position().XY() + Vec2{1.3f, 0};
    const engine::Rgba8 plain = At(beside);
    DriveOnto(Tami(), Drop(vacuum::kMagnet, {-3, 0}));
    const engine::Rgba8 reach = At(Tami().Owner().Position().XY() + Vec2{1.3f, 0});
    EXPECT_FALSE(Near(reach, plain, 12)) << "the reach tints the floor";
}

}  // namespace
}  // namespace lumeko::testing
