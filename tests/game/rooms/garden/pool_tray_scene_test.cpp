#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

class PoolTrayTest : public PoolTest {
protected:
    void OpenAtToys() {
        Open();
        ASSERT_NO_FATAL_FAILURE(SkimAll());
        ASSERT_NO_FATAL_FAILURE(FillAll());
    }
    /// Waits until a copy of `toy` scrolls into the window, then drops it on its place.
    void DropToy(int toy) {
        PoolSticker* copy = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            copy = VisibleCopy(toy);
            return copy != nullptr && ChildPlayer::CanTouch(copy->Owner());
        })) << "toy "
            << toy;
        DropOnPlace(*copy);
        ASSERT_TRUE(child.WaitUntil([&] { return copy->Floating(); })) << "toy " << toy;
    }
    /// Toys 0 and 1 into the pool, then toy 2, stopping as its copies leave (six left, closing up).
    void DropThirdFromLast() {
        for (int toy : {0, 1})
            ASSERT_NO_FATAL_FAILURE(DropToy(toy));
        PoolSticker* third = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            third = VisibleCopy(2);
            return third != nullptr && ChildPlayer::CanTouch(third->Owner());
        }));
        DropOnPlace(*third);
        ASSERT_EQ(Tray().Count(), 6) << "its copies leave at once, the rest closing up";
        ASSERT_FALSE(Tray().isSetting);
    }
    bool TrayOn() {
        for (int i = 0; i < Tray().Count(); ++i)
            if (!InputOn(*Tray().Sticker(i)))
                return false;
        return InputOn(Tray());
    }
};

TEST_F(PoolTrayTest, ASidewaysDragOfHalfAUnitKeepsTheToyInTheTrayAnyMorePullsItOut) {
    OpenAtToys();
    struct Case {
        float sideways;
        bool out;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.55f, true}}) {
        SCOPED_TRACE(c.sideways);
        PoolSticker* copy = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            copy = VisibleCopy();
            return copy != nullptr && ChildPlayer::CanTouch(copy->Owner());
        }));
        const engine::Vec3 slot = copy->Owner().LocalPosition();
        ASSERT_TRUE(child.Press(copy->Owner()));
        child.MoveBy({-c.sideways, 0}, 0.05f);
        child.Hold(2);
        EXPECT_EQ(copy->IsMoving(), c.out);
        if (!c.out)
            EXPECT_LT(engine::Distance(copy->Owner().LocalPosition(), slot), 1e-4f) << "pinned to its slot";
        child.Release();
        ASSERT_TRUE(child.WaitUntil([this] { return TrayOn(); }));
    }
}

TEST_F(PoolTrayTest, AHeldToyCarriedPastTheEndOfTheColumnSwapsWithItsTwinUnderTheFinger) {
    OpenAtToys();
    ASSERT_TRUE(child.WaitUntil([this] { return TrayOn(); }));
    PoolSticker* copy = nullptr;
    ASSERT_TRUE(child.WaitUntil([&] {
        copy = nullptr;
        for (int i = 0; i < Tray().Count(); ++i)  // the highest copy in the window
            if (PoolSticker* c = Tray().Sticker(i);
                c == VisibleCopy(c->index) &&
                (copy == nullptr || c->Owner().Position().y > copy->Owner().Position().y))
                copy = c;
        return copy != nullptr && Tray().offset > 0.3f && Tray().offset < 1.0f;
    }));
    ASSERT_TRUE(child.Press(copy->Owner()));
    engine::Object* strip = copy->Owner().Parent();
    // Down by more than the offset: the column passes 0 and wraps by one strip length.
    const float down = Tray().offset + 0.2f;
    ASSERT_TRUE(child.MoveBy({0, -down}, 0.05f));
    child.Hold(2);
    EXPECT_NE(copy->Owner().Parent(), strip) << "now in the other strip";
    EXPECT_GE(Tray().offset, 0);
    EXPECT_LE(Tray().offset, Tray().StripLength());
    EXPECT_NEAR(copy->Owner().Position().y, child.Pointer().y, 0.4f) << "still under the finger";
    child.Release();
}

// Toys 4 and 5 keep the tray off until their popup is done; any other toy lets it scroll at once.
TEST_F(PoolTrayTest, OnlyThePopupToysKeepTheTrayOffUntilTheirPopupIsDone) {
    OpenAtToys();
    ASSERT_NO_FATAL_FAILURE(DropToy(2));
    ASSERT_TRUE(child.WaitUntil([this] { return Tray().isScrolling && TrayOn(); }));
    const float before = Tray().offset;
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(Tray().offset - before, 0.5f, 0.05f) << "scrolling at one unit a second";

    ASSERT_NO_FATAL_FAILURE(DropToy(PoolStickerBar::kTubeToy));
    ASSERT_TRUE(child.WaitUntil([this] { return Tube().IsShowing(); }));
    engine_.StepSeconds(2);
    EXPECT_FALSE(TrayOn());
    EXPECT_TRUE(InputOn(*Tube().handle));
    ASSERT_NO_FATAL_FAILURE(PumpUp());
    ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isTubeDone; }));
    EXPECT_FALSE(Tube().IsShowing());
    EXPECT_TRUE(TrayOn());
    EXPECT_TRUE(Tray().isScrolling);
}

// The third-from-last toy dropped (six copies left): the tray goes off, slows to 0.8 a second
// until the column is within half a unit past a slot, snaps to it, keeps one copy of each of the
// three toys in the top slots and comes on again.
TEST_F(PoolTrayTest, ThreeToysLeftTheTraySlowsSnapsKeepsThreeAndComesBackOn) {
    OpenAtToys();
    ASSERT_NO_FATAL_FAILURE(DropThirdFromLast());
    // While the copies close up, the column is put a unit past a slot: it must slow on to the next.
    Tray().offset = ScrollingTray::kSlotPitch + 1.0f;
    ASSERT_TRUE(child.WaitUntil([this] { return Tray().isSetting; }));
    EXPECT_FALSE(TrayOn()) << "off while it settles";
    const float dt = 1.0f / 60;
    int slowFrames = 0;
    for (int frame = 0; frame < 600 && !Tray().isLessThenThree; ++frame) {
        const float before = Tray().offset;
        engine_.Step();
        if (!Tray().isLessThenThree) {
            ++slowFrames;
            const float moved =
                std::fmod(Tray().offset - before + Tray().StripLength(), Tray().StripLength());
            EXPECT_NEAR(moved, 0.8f * dt, 1e-3f);
        }
    }
    ASSERT_TRUE(Tray().isLessThenThree);
    EXPECT_GT(slowFrames, 40) << "three quarters of a unit at 0.8 a second";
    EXPECT_NEAR(std::fmod(Tray().offset, ScrollingTray::kSlotPitch), 0, 1e-4f);
    ASSERT_EQ(Tray().Count(), 3);
    std::set<int> kinds;
    std::vector<float> ys;
    for (int i = 0; i < 3; ++i) {
        kinds.insert(Tray().Sticker(i)->index);
        ys.push_back(Tray().Sticker(i)->Owner().Position().y - Tray().Owner().Position().y);
    }
    EXPECT_EQ(kinds, (std::set<int>{3, 4, 5}));
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[2], ScrollingTray::kTopLine, 1e-3f);
    EXPECT_NEAR(ys[1], ScrollingTray::kTopLine - 1.75f, 1e-3f);
    EXPECT_NEAR(ys[0], ScrollingTray::kTopLine - 3.5f, 1e-3f);
    EXPECT_TRUE(child.WaitUntil([this] { return TrayOn(); }));

    // Dropping the top toy: the two below slide up one slot each.
    PoolSticker* top = Tray().Sticker(0);
    for (int i = 1; i < 3; ++i)
        if (Tray().Sticker(i)->Owner().Position().y > top->Owner().Position().y)
            top = Tray().Sticker(i);
    std::vector<PoolSticker*> below;
    std::vector<float> belowY;
    for (int i = 0; i < 3; ++i)
        if (Tray().Sticker(i) != top) {
            below.push_back(Tray().Sticker(i));
            belowY.push_back(Tray().Sticker(i)->Owner().Position().y);
        }
    const int topToy = top->index;
    DropOnPlace(*top);
    ASSERT_TRUE(child.WaitUntil([&] { return Tray().Count() == 2; }));
    engine_.StepSeconds(0.4);
    for (size_t i = 0; i < below.size(); ++i)
        EXPECT_NEAR(below[i]->Owner().Position().y - belowY[i], 1.75f, 1e-3f);
    if (topToy == PoolStickerBar::kTubeToy)
        PumpUp();
    if (topToy == PoolStickerBar::kFountainToy)
        ScrewHose();
}

// The last toy in the pool ends the step only once both popups are done: with the swim ring
// last, the step ends when its popup closes.
TEST_F(PoolTrayTest, TheLastToyEndsTheStepOnlyOnceBothPopupsAreDone) {
    OpenAtToys();
    for (int toy : {0, 1, 2, 3})
        ASSERT_NO_FATAL_FAILURE(DropToy(toy));
    ASSERT_NO_FATAL_FAILURE(DropToy(PoolStickerBar::kFountainToy));
    ASSERT_NO_FATAL_FAILURE(ScrewHose());
    ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isFountainDone; }));
    EXPECT_FALSE(Tray().Finished());
    ASSERT_NO_FATAL_FAILURE(DropToy(PoolStickerBar::kTubeToy));
    ASSERT_TRUE(child.WaitUntil([this] { return Tray().Count() == 0 && Tube().IsShowing(); }));
    engine_.StepSeconds(3);
    EXPECT_FALSE(Tray().Finished()) << "the ring is not pumped up yet";
    EXPECT_EQ(Scene()->nStep, PoolScene::kToys);
    ASSERT_NO_FATAL_FAILURE(PumpUp());
    ASSERT_TRUE(child.WaitUntil([this] { return Tray().Finished(); }));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == PoolScene::kPraise; }));
}

// The snap measures the offset against the shorter strips: whatever the column stood at when the
// third-from-last toy left, it settles on a slot with three different toys in the top slots.
TEST_F(PoolTrayTest, TheSnapWrapsTheOffsetIntoTheShorterColumnFirst) {
    struct Case {
        float offset;   // where the column stood as the copies closed up (strip length 5.25 after)
        float restsAt;  // the slot it settles on
    };
    for (const Case c : {Case{7.0f, 1.75f}, Case{5.3f, 0.0f}, Case{0.2f, 0.0f}, Case{3.6f, 3.5f}}) {
        SCOPED_TRACE(c.offset);
        OpenAtToys();
        ASSERT_NO_FATAL_FAILURE(DropThirdFromLast());
        Tray().offset = c.offset;
        ASSERT_TRUE(child.WaitUntil([this] { return Tray().isLessThenThree; }));
        EXPECT_NEAR(Tray().offset, c.restsAt, 1e-4f);
        std::set<int> kinds;
        std::set<int> slots;
        for (int i = 0; i < Tray().Count(); ++i) {
            kinds.insert(Tray().Sticker(i)->index);
            const float y = Tray().Sticker(i)->Owner().Position().y - Tray().Owner().Position().y;
            slots.insert(
                static_cast<int>(std::lround((ScrollingTray::kTopLine - y) / ScrollingTray::kSlotPitch)));
        }
        EXPECT_EQ(kinds, (std::set<int>{3, 4, 5}));
        EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
    }
}

// The tray's hint pulses both copies of the toy just below the window's top line, read from the
// offset wrapped into the column as the snap reads it, even from an offset far outside it; with
// no toy left it adds nothing but the guide sound.
TEST_F(PoolTrayTest, TheHintNamesTheToyBelowTheTopLineFromAnyOffsetAndNothingOnceEmpty) {
    OpenAtToys();
    PoolStickerBar& tray = Tray();
    const float length = tray.StripLength();
    struct Case {
        float offset;
        int toy;  // the toy whose slot is then just below the top line
    };
    for (const Case c : {Case{0.3f, 1}, Case{2.0f, 2}, Case{-0.3f, 0}, Case{length + 0.3f, 1},
                         Case{2 * length + 2.0f, 2}, Case{-length - 0.3f, 0}}) {
        SCOPED_TRACE(c.offset);
        tray.StopScrolling();
        tray.offset = c.offset;
        tray.SetNontouchStickerbar();
        engine_.StepSeconds(0.2);
        for (int i = 0; i < tray.Count(); ++i) {
            SCOPED_TRACE(tray.Sticker(i)->index);
            const float scale = tray.Sticker(i)->Owner().LocalScale().x;
            if (tray.Sticker(i)->index == c.toy) {
                EXPECT_NEAR(scale, 1.1f, 0.01f);
            } else {
                EXPECT_FLOAT_EQ(scale, 1.0f);
            }
        }
        tray.KillNonTouchStickerBar();
        EXPECT_FLOAT_EQ(tray.Sticker(0)->Owner().LocalScale().x, 1.0f) << "completed at its own scale";
    }
    tray.offset = 1;  // back inside the column: a wrap would make the copies jump under the finger
    tray.StartScrolling();
    engine_.Step();  // the strips placed at that offset
    ASSERT_NO_FATAL_FAILURE(PlayToys());
    ASSERT_EQ(tray.Count(), 0);
    engine::Tween hint = tray.SetNontouchStickerbar();
    EXPECT_NEAR(hint.Duration(), 0, 1e-4f) << "the guide sound only";
}

}  // namespace
}  // namespace lumeko::testing
