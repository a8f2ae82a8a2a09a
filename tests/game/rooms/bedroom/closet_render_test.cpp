#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bedroom/closet_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// Both scenes drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the moments are
/// saved as bedroom_iron_*.png and bedroom_closet_*.png).
class ClosetRenderTest : public ClosetActivityTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name) { return ReadFrame(*render_, name); }
    /// Pixels of `frame` in a world box (every 0.1 unit) that `like` accepts.
    int Count(const engine::Image& frame, Vec2 from, Vec2 to, bool (*like)(engine::Rgba8)) {
        int n = 0;
        for (float x = from.x; x <= to.x; x += 0.1f)
            for (float y = from.y; y <= to.y; y += 0.1f)
                n += like(PixelAtWorld(*engine_, frame, {x, y})) ? 1 : 0;
        return n;
    }
    static bool Crease(engine::Rgba8 c) { return c.r > 190 && c.g > 120 && c.g < 180 && c.b < 80; }
    static bool Dust(engine::Rgba8 c) {
        return c.r > 110 && c.r < 175 && c.g > 100 && c.g < 165 && c.b > 90 && c.b < 155;
    }
    static bool ClosetWall(engine::Rgba8 c) {
        return c.r > 225 && c.g > 200 && c.g < 235 && c.b > 170 && c.b < 210;
    }
    engine::RenderSystem* render_ = nullptr;
};

// The creases show on the shirt until the iron has pressed it smooth and the rest has faded.
TEST_F(ClosetRenderTest, TheShirtsCreasesGoUnderTheIron) {
    Open(IronScene::kSceneName);
    ASSERT_TRUE(child.WaitForInput(TheIron().Owner()));
    const Vec2 from{-1.9f, -1.9f}, to{0.1f, -0.5f};  // the shirt's body
    const int before = Count(Frame("bedroom_iron_wrinkled.png"), from, to, Crease);
    EXPECT_GT(before, 40);
    IronClothDone(0);
    const int after = Count(Frame("bedroom_iron_smooth.png"), from, to, Crease);
    EXPECT_LT(after, before / 10) << before << " crease pixels before";
}

// Dust lies on the closet until the duster has been over it; once every item is put away the
// hangers draw the garments.
TEST_F(ClosetRenderTest, TheDustGoesUnderTheDusterAndTheHangersShowTheClothes) {
    Open(ClosetScene::kSceneName);
    engine_.StepSeconds(0.6);
    const Vec2 patch = Closet().listDust[5]->Owner().Position().XY();
    const Vec2 garment = Closet().listHanger[0]->Owner().Position().XY() + Vec2{0, -1.3f};
    const engine::Image dusty = Frame("bedroom_closet_dusty.png");
    EXPECT_GT(Count(dusty, patch - Vec2{0.2f, 0.1f}, patch + Vec2{0.2f, 0.1f}, Dust), 10);
    EXPECT_TRUE(ClosetWall(PixelAtWorld(*engine_, dusty, garment))) << "an empty hanger";

    DustAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().nStep == 2; }));
    const engine::Image dusted = Frame("bedroom_closet_dusted.png");
    EXPECT_EQ(Count(dusted, patch - Vec2{0.2f, 0.1f}, patch + Vec2{0.2f, 0.1f}, Dust), 0);
    ASSERT_TRUE(child.WaitUntil([this] { return !Closet().StepSequence().IsActive(); }));
    const Vec2 bar = Closet().stickerbar->Owner().Position().XY();
    EXPECT_FALSE(ClosetWall(PixelAtWorld(*engine_, Frame("bedroom_closet_bar.png"), bar))) << "the bar is in";
    HangAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().nStep == 3; }));
    engine_.StepSeconds(1.6);  // the bar has left and the praise shines
    const engine::Image done = Frame("bedroom_closet_done.png");
    EXPECT_FALSE(ClosetWall(PixelAtWorld(*engine_, done, garment))) << "the hanger draws a garment";
}

}  // namespace
}  // namespace lumeko::testing
