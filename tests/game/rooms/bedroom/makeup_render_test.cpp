#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bedroom/makeup_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;
using engine::Vec2;

/// The dressing table drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the three
/// moments are saved as bedroom_makeup_dirty.png, bedroom_makeup_foam.png and
/// bedroom_makeup_clean.png).
class MakeupRenderTest : public MakeupTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    static bool Dirt(Rgba8 c) {
        return c.r > 110 && c.r < 170 && c.g > 90 && c.g < 140 && c.b > 60 && c.b < 115;
    }
    static bool Doodle(Rgba8 c) { return c.r > 190 && c.g < 110 && c.b < 130; }
    static bool FoamWhite(Rgba8 c) { return c.r > 215 && c.g > 235 && c.b > 240; }
    // The bare glass is a pale blue: less red than the foam's white.
    static bool Glass(Rgba8 c) { return c.r > 180 && c.r < 225 && c.g > 220 && c.b > 235; }

    struct Spot {
        const char* name;
        Vec2 world;
        bool (*before)(Rgba8);
    };
    /// A smear of dirt and the lipstick doodle's ring, both clear of the glass's white streaks.
    static constexpr Spot kSpots[] = {{"dirt", {-1.9f, 0.6f}, Dirt}, {"doodle", {-0.7f, 1.9f}, Doodle}};

    /// Every spot looks like `look`; null: like its own dirt.
    void ExpectAll(const engine::Image& frame, const char* moment, bool (*look)(Rgba8)) {
        for (const Spot& s : kSpots) {
            const Rgba8 c = PixelAtWorld(*engine_, frame, s.world);
            EXPECT_TRUE(look != nullptr ? look(c) : s.before(c))
                << moment << " at the " << s.name << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
    engine::RenderSystem* render_ = nullptr;
};

// The mirror shows its dirt and doodle, then the foam over them once sprayed, then bare glass
// once the towel has wiped it and foam and doodle have faded.
TEST_F(MakeupRenderTest, DirtThenFoamThenCleanGlass) {
    Open();
    engine_.StepSeconds(1.0);  // the spray and the guide hand have slid in
    const engine::Image dirty = ReadFrame(*render_, "bedroom_makeup_dirty.png");
    ExpectAll(dirty, "before", nullptr);

    Foam();
    engine_.StepSeconds(1.0);  // the rest of the foam fills in while the spray leaves
    const engine::Image foam = ReadFrame(*render_, "bedroom_makeup_foam.png");
    ExpectAll(foam, "foamed", FoamWhite);

    WipeClean();
    engine_.StepSeconds(0.3);
    const engine::Image clean = ReadFrame(*render_, "bedroom_makeup_clean.png");
    ExpectAll(clean, "wiped", Glass);
}

}  // namespace
}  // namespace lumeko::testing
