#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bathroom/laundry_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The washing machine drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the start,
/// the spin and the opened door are saved as bathroom_laundry_start.png,
/// bathroom_laundry_washing.png and bathroom_laundry_washed.png).
class LaundryRenderTest : public LaundryTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name) { return ReadFrame(*render_, name); }
    static bool Dirt(engine::Rgba8 c) { return c.r > c.g + 15 && c.g > c.b + 15 && c.r < 200; }
    /// How much bluer than red the shirt's cloth is drawn a little above its centre (the wet
    /// picture has a blue wash; the dirty one is plain white there).
    int WetTint(const engine::Image& frame, const LaundryCloth& shirt) {
        const engine::Rgba8 c =
            PixelAtWorld(*engine_, frame, shirt.Owner().Position().XY() + Vec2{0.35f, 0.25f});
        return int(c.b) - int(c.r);
    }
    LaundryCloth& WhiteShirt() {
        for (const auto& collider : Scene()->listCloth)
            if (collider->Owner().Name() == "cloth_white_shirt")
                return *collider->Owner().GetComponent<LaundryCloth>();
        ADD_FAILURE() << "no white shirt";
        return NextCloth();
    }
    engine::RenderSystem* render_ = nullptr;
};

// The white shirt lies on the floor with brown dirt on it; when the white wash ends and the door
// opens, the pile shows wet and clean in the drum: its top cloth (in full colour, the last sorted in; every
// white cloth has the same dirt spots) shows the blue wash and no dirt.
TEST_F(LaundryRenderTest, TheDirtyWhiteClothesShowWetAndCleanWhenTheDoorOpensAfterTheirWash) {
    Open();
    engine_.StepSeconds(1.0);
    LaundryCloth& shirt = WhiteShirt();
    // The shirt's largest dirt spot, from its picture's centre.
    const Vec2 spot = shirt.Owner().Position().XY() + Vec2{-0.255f, -0.065f};
    const engine::Image dirty = Frame("bathroom_laundry_start.png");
    const engine::Rgba8 before = PixelAtWorld(*engine_, dirty, spot);
    EXPECT_TRUE(Dirt(before)) << int(before.r) << "," << int(before.g) << "," << int(before.b);
    EXPECT_LT(WetTint(dirty, shirt), 12) << "dry before the wash";

    ASSERT_TRUE(SortAll());
    ASSERT_TRUE(Wash(true));
    engine_.StepSeconds(LaundryMachine::kWetAt + 0.5);
    Frame("bathroom_laundry_washing.png");
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Put2; }));
    engine_.StepSeconds(0.5);
    const engine::Image washed = Frame("bathroom_laundry_washed.png");
    ASSERT_FALSE(Basket(true).listCloth.empty());
    const LaundryCloth& top = *Basket(true).listCloth.back();
    EXPECT_GT(WetTint(washed, top), 25) << "wet, the cloth shows a blue wash";
    const Vec2 spotNow = top.Owner().Position().XY() + Vec2{-0.255f, -0.065f};
    const engine::Rgba8 after = PixelAtWorld(*engine_, washed, spotNow);
    EXPECT_FALSE(Dirt(after)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
}

}  // namespace
}  // namespace lumeko::testing
