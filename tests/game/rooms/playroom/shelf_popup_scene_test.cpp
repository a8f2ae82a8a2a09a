#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "framework/input/user_input.h"
#include "game/core/data_mng.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"
#include "game/rooms/playroom/shelf_popup_tools.h"
#include "tests/game/rooms/playroom/tidy_fixture.h"

namespace lumeko::testing {
namespace {

using tidy_play::FreeSpot;
using tidy_play::HandOutTo;

class ShelfPopupTest : public TidyTest {
protected:
    /// The repaired object first in its basket, placed by touch; runs until its popup's tool
    /// takes touches.
    KidsShelfObject* PlaceRepairFirst(bool books) {
        DataMNG::Instance().listKidsToy = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};
        Open(books ? KidsShelfScene::kBookSceneName : KidsShelfScene::kToySceneName);
        KidsShelfObject* object = HandOutTo(child, FreeSpot());
        if (object == nullptr)
            return nullptr;
        ShelfRepairTool& tool = Tool(books);
        child.WaitForInput(tool.Owner());
        return object;
    }
    KidsShelfScene& Scene() { return *KidsShelfScene::Instance(); }
    ShelfRepairTool& Tool(bool books) {
        return books ? static_cast<ShelfRepairTool&>(*Scene().glue) : *Scene().spray;
    }
    static bool InputOn(const CommonControlObject& tool) {
        return tool.userInput && tool.userInput->Enabled();
    }
    bool BasketsOn() { return InputOn(*Scene().listBin[0]) || InputOn(*Scene().listBin[1]); }
    /// Sweeps the tool's painted point row by row over a rectangle until `done` holds, finger
    /// kept down; false when the rows ran out first.
    bool PaintUntil(ShelfRepairTool& tool, engine::Vec2 centre, engine::Vec2 size, float step, bool columns,
                    const std::function<bool()>& done) {
        if (!child.Press(tool.Owner()))
            return false;
        const engine::Vec2 paint = tool.Owner().Position().XY() - child.Pointer() + tool.offset / 100.0f;
        const engine::Vec2 low = centre - size * 0.5f, high = centre + size * 0.5f;
        for (float at = columns ? low.x : low.y; at <= (columns ? high.x : high.y) + 1e-3f; at += step) {
            const engine::Vec2 a = columns ? engine::Vec2{at, low.y} : engine::Vec2{low.x, at};
            const engine::Vec2 b = columns ? engine::Vec2{at, high.y} : engine::Vec2{high.x, at};
            for (const engine::Vec2 p : {a, b}) {
                // Step by step, so the test sees the first frame the surface is clear.
                for (;;) {
                    const engine::Vec2 left = p - paint - child.Pointer();
                    const float length = left.Length();
                    if (length < 1e-3f)
                        break;
                    if (!child.MoveTo(child.Pointer() + left * (std::min(0.12f, length) / length)))
                        return done();
                    if (done())
                        return true;
                }
            }
        }
        return done();
    }
};

// The duck lands, its popup opens with the spray while both baskets are off; a press alone
// paints nothing and puffs nothing; once the duck is clear the spray lets go within one check
// although the finger is still down, the whole clean duck shows a frame later and the popup
// closes 4.5 s after that, handing the baskets back.
TEST_F(ShelfPopupTest, TheDuckPopupFromLandingToClosing) {
    KidsShelfObject* duckObject = PlaceRepairFirst(false);
    ASSERT_NE(duckObject, nullptr);
    ASSERT_EQ(duckObject->index, KidsShelfScene::kDuckPlace);
    KidsShelfSpray& spray = *Scene().spray;
    KidsShelfDuck& duck = *spray.duck;
    ASSERT_TRUE(Scene().popupDuck->IsOpen());
    EXPECT_FALSE(BasketsOn()) << "no basket while the popup is open";
    ASSERT_NE(duck.Surface(), nullptr);
    const int dirtyAtStart = duck.Surface()->Unmatched();
    EXPECT_GT(dirtyAtStart, 1000) << "the duck shows its mud";

    ASSERT_TRUE(child.Press(spray.Owner()));
    child.Hold(40);
    EXPECT_EQ(duck.Surface()->Unmatched(), dirtyAtStart) << "a press alone paints nothing";
    EXPECT_NE(spray._rendering->GetAnimationName(), "spray");
    // From the spray's place beside the duck onto its muddy head.
    ASSERT_TRUE(child.MoveBy({-2.4f, 0.6f}));
    EXPECT_LT(duck.Surface()->Unmatched(), dirtyAtStart);
    child.Release();
    child.Hold(2);
    EXPECT_EQ(spray._rendering->GetAnimationName(), "idle");

    const engine::Vec2 centre = duck.Owner().Position().XY();
    ASSERT_TRUE(PaintUntil(spray, centre, {4.4f, 4.2f}, 0.6f, false, [&duck] { return duck.IsClear(); }));
    ASSERT_TRUE(child.PointerDown());
    int frames = 0;
    while (spray.isPressed && frames < 60) {
        child.Hold(1);
        ++frames;
    }
    EXPECT_FALSE(spray.isPressed);
    EXPECT_LE(frames, 31) << "released within one 0.5 s check, finger still down";
    EXPECT_TRUE(child.PointerDown());
    child.Hold(2);
    EXPECT_EQ(duck.Surface()->Unmatched(), 0) << "the whole clean duck shows a frame later";
    child.Release();
    engine_.StepSeconds(4.2);
    EXPECT_TRUE(Scene().popupDuck->IsOpen());
    EXPECT_FALSE(BasketsOn());
    engine_.StepSeconds(0.5);
    EXPECT_FALSE(Scene().popupDuck->IsOpen());
    EXPECT_TRUE(InputOn(*Scene().GetBin())) << "the baskets answer again";
    EXPECT_GT(spray.Owner().Position().x, 7) << "the spray has left the view from where it was let go";
    EXPECT_EQ(duckObject->Owner().Parent(), duckObject->spot.Get()) << "the clean duck sits on its spot";
}

// Idle for four seconds, the basket pulses; while the duck popup is open the hint shows the
// spray instead, and never the basket.
TEST_F(ShelfPopupTest, TheIdleHintShowsTheBasketAndWhileThePopupIsOpenItsTool) {
    DataMNG::Instance().listKidsToy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    Open(KidsShelfScene::kToySceneName);
    auto pulses = [this](const engine::Object& target) {
        for (int i = 0; i < 60 * 6; ++i) {
            engine_.Step();
            if (target.LocalScale().x > 1.02f)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(pulses(Scene().GetBin()->Owner())) << "the basket within 6 s of idleness";
    ASSERT_NE(HandOutTo(child, FreeSpot()), nullptr);
    ASSERT_TRUE(child.WaitForInput(Scene().spray->Owner()));
    EXPECT_TRUE(pulses(Scene().spray->Owner())) << "the spray while the popup is open";
    EXPECT_FLOAT_EQ(Scene().GetBin()->Owner().LocalScale().x, 1);
}

// The torn book opens the book popup; holding the glue runs its particles, releasing stops them
// and its sounds at once; the glued page ends with the tear faded and the popup closed.
TEST_F(ShelfPopupTest, TheBookPopupGluesTheTearAndCloses) {
    KidsShelfObject* book = PlaceRepairFirst(true);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->index, KidsShelfScene::kTornBookPlace);
    ASSERT_TRUE(Scene().popupBook->IsOpen());
    EXPECT_FALSE(InputOn(*Scene().GetBin())) << "off from the book's release";
    KidsShelfGlue& glue = *Scene().glue;
    ASSERT_EQ(glue.particles.size(), 2u);

    ASSERT_TRUE(child.Press(glue.Owner()));
    child.Hold(2);
    EXPECT_FLOAT_EQ(glue.particles[0]->rateOverTime, KidsShelfGlue::kHeldRate);
    child.Release();
    child.Hold(1);
    EXPECT_FLOAT_EQ(glue.particles[0]->rateOverTime, 0);
    EXPECT_FLOAT_EQ(glue.particles[1]->rateOverTime, 0);

    SketchBookObject& page = *glue.sketch;
    ASSERT_TRUE(
        PaintUntil(glue, page.sketchLocalPos, {1.4f, 3.6f}, 0.3f, true, [&page] { return page.IsClear(); }));
    ASSERT_TRUE(child.WaitUntil([&glue] { return !glue.isPressed; }));
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene().popupBook->IsOpen(); }));
    EXPECT_LT(glue.spriteRip->GetColor().a, 0.01f) << "the tear has faded";
    EXPECT_GT(glue.Owner().Position().x, 7) << "the glue has left the view";
    EXPECT_TRUE(InputOn(*Scene().GetBin()));
}

}  // namespace
}  // namespace lumeko::testing
