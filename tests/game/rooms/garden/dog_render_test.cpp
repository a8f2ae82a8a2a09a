#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "game/core/sketch_book_object.h"
#include "tests/game/rooms/garden/dog_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;
using engine::Vec2;

/// Both scenes drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the moments are
/// saved as garden_dog_*.png).
class DogRenderTest : public DogTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name = "") { return ReadFrame(*render_, name); }
    /// Pixels of `frame` in a world box (every 0.1 unit) that `like` accepts.
    int Count(const engine::Image& frame, Vec2 from, Vec2 to, bool (*like)(Rgba8), float step = 0.1f) {
        int n = 0;
        for (float x = from.x; x <= to.x; x += step)
            for (float y = from.y; y <= to.y; y += step)
                n += like(PixelAtWorld(*engine_, frame, {x, y})) ? 1 : 0;
        return n;
    }
    static bool Silk(Rgba8 c) { return c.r > 225 && c.g > 225 && c.b > 225; }
    /// Silk blended over the wall where it is drawn thin.
    static bool Pale(Rgba8 c) { return c.r > 170 && c.g > 170 && c.b > 170; }
    static bool Grime(Rgba8 c) { return c.r < 150 && c.r > 40 && c.g < 110 && c.b < 80; }
    static bool Nail(Rgba8 c) {
        return c.r > 125 && c.r < 160 && c.g > 140 && c.g < 170 && c.b > 150 && c.b < 180;
    }
    static bool Kibble(Rgba8 c) { return c.r > 120 && c.r < 190 && c.g > 60 && c.g < 120 && c.b < 70; }
    engine::RenderSystem* render_ = nullptr;
};

// A web is a mesh drawn where its vertices are: dragged, its silk follows the centre out of its
// square; torn down, none is left. Each spider hangs on a drawn thread. The grime on the wall
// goes under the towel.
TEST_F(DogRenderTest, WebsStretchAndGoThreadsHangAndTheWallComesClean) {
    Open(DogInScene::kSceneName);
    ASSERT_TRUE(child.WaitForInput(Duster().Owner()));
    SpiderWeb& web = *In().listWeb[2];
    const Vec2 c = web.Owner().Position().XY();
    const float r = web.size;
    const engine::Image start = Frame("garden_dog_in_before.png");
    EXPECT_GT(Count(start, c - Vec2{r, r}, c + Vec2{r, r}, Silk), 40) << "the whole web";
    // Below the web's square, up from where the pulled centre will be.
    const Vec2 below = c - Vec2{0, r + 0.6f};
    const Vec2 tipFrom = below + Vec2{-0.3f, 0}, tipTo = below + Vec2{0.3f, 0.55f};
    EXPECT_EQ(Count(start, tipFrom, tipTo, Pale, 0.03f), 0);
    const Vec2 wallFrom = dog_in_layout::kWallCentre.XY() - Vec2{3, 1.2f},
               wallTo = dog_in_layout::kWallCentre.XY() + Vec2{3, 0.3f};
    const int grime = Count(start, wallFrom, wallTo, Grime);
    EXPECT_GT(grime, 300) << "a dirty wall";

    // The thread: between a spider's top and the roof.
    DogInSpider& spider = *In().listSpider[0];
    const Vec2 thread = spider.lineEnd->Position().XY() + Vec2{0, 0.3f};
    EXPECT_TRUE(Silk(PixelAtWorld(*engine_, start, thread)) ||
                Silk(PixelAtWorld(*engine_, start, thread + Vec2{0.01f, 0})))
        << "no thread above the spider";

    // The centre pulled down by the duster: silk below the square.
    web.isMove = true;
    web.MoveWeb(c + Vec2{0, -(r + 0.6f)}, {});
    engine_.Step();
    EXPECT_GT(Count(Frame("garden_dog_in_pull.png"), tipFrom, tipTo, Pale, 0.03f), 10)
        << "the stretched silk is drawn where the centre went";
    web.MoveWeb(c, {});

    ASSERT_NO_FATAL_FAILURE(dog_play::PullAllWebs(child));
    ASSERT_NO_FATAL_FAILURE(dog_play::WipeWall(child));
    ASSERT_TRUE(child.WaitUntil([this] { return In().nStep == 3; }));
    engine_.StepSeconds(1.9);  // the rest faded and the towel gone
    const engine::Image done = Frame("garden_dog_in_after.png");
    EXPECT_EQ(Count(done, c - Vec2{r, r} * 0.8f, c + Vec2{r, r} * 0.8f, Silk), 0) << "the web is gone";
    EXPECT_LT(Count(done, wallFrom, wallTo, Grime), grime / 10) << grime << " grime pixels before";
}

// The roof close-up shows the nail standing out; three blows sink it into the board. After the
// food is poured the bowl shows it.
TEST_F(DogRenderTest, TheNailSinksAndTheBowlFills) {
    Open(DogOutScene::kSceneName);
    Frame("garden_dog_out_before.png");
    ASSERT_TRUE(child.WaitUntil([this] { return Out().nStep == 1 && !Out().StepSequence().IsActive(); }));
    engine::Object& nail = *Popup().listNail[0];
    const Vec2 head = nail.Position().XY();
    const Vec2 shaftFrom = head - Vec2{0.08f, 0.9f}, shaftTo = head + Vec2{0.08f, 0};
    const int standing = Count(Frame("garden_dog_roof_popup.png"), shaftFrom, shaftTo, Nail, 0.02f);
    EXPECT_GT(standing, 100);
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Hammer()); }));
    ASSERT_TRUE(child.Press(Hammer().Owner()));
    child.MoveTo(head + (child.Pointer() - Hammer().Owner().Position().XY()));
    if (child.PointerDown())
        child.Release();
    for (int blow = 2; blow <= 3; ++blow) {
        ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Hammer()) && Hammer().StrikesOnTap(); }));
        child.PressAt(ChildPlayer::GrabPoint(Hammer().Owner()));
        child.Release();
    }
    ASSERT_TRUE(child.WaitUntil([this] { return Hammer().nHit == 3; }));
    engine_.StepSeconds(0.2);  // the board waits 0.5 s before it slides on
    // The board has tilted by 10 degrees: look along the sunk nail.
    const Vec2 sunk = nail.Position().XY();
    const int left = Count(Frame("garden_dog_roof_hammered.png"), sunk - Vec2{0.1f, 0.9f},
                           sunk + Vec2{0.1f, 0}, Nail, 0.02f);
    EXPECT_LT(left, standing / 2) << standing << " shaft pixels before";

    ASSERT_NO_FATAL_FAILURE(dog_play::HammerBothNails(child));
    const Vec2 bowl = Out().bowl->Owner().Position().XY();
    ASSERT_NO_FATAL_FAILURE(dog_play::FeedDog(child, 0));
    ASSERT_TRUE(child.WaitUntil([this] { return Out().nStep == 3; }));
    engine_.StepSeconds(0.3);
    const engine::Image fed = Frame("garden_dog_out_after.png");
    const Vec2 inBowl = Out().bowl->Owner().Position().XY();
    EXPECT_NEAR((inBowl - bowl).Length(), 2.4f, 0.05f) << "the bowl rose into view";
    EXPECT_GT(Count(fed, inBowl + Vec2{-0.7f, 0.85f}, inBowl + Vec2{0.7f, 1.15f}, Kibble), 8)
        << "kibble heaped in the bowl";
}

}  // namespace
}  // namespace lumeko::testing
