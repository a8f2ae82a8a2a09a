/*
 * Plays the fridge and closet trays through whole placements and checks which copies remain, where
 * they stand, when input is off and when the tray hands over. Open builds a tray in which each
 * kind is listed twice, once per strip, so a placement normally removes two copies until the last
 * three kinds are left with one copy each. Tests then drag a copy onto the target and step the
 * engine through the close-up or the settling. Positions are compared relative to kTrayAt or to
 * the strip, because the column itself scrolls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/game/core/scrolling_tray_fixture.h"

namespace lumeko::testing {
namespace {

class StickerbarVariantsTest : public ScrollingTrayTest {
protected:
    /// A copy of kind `index` well inside the window, once the column brings one there.
    ScrollingTrayItem* InView(int index) {
        // Stays null if the wait gives up before a copy comes by. The window is 3.2 high, while
        // two copies of a kind are a strip length apart (four items at a pitch of 1.75 make 7), so
        // two copies cannot match at once.
        ScrollingTrayItem* found = nullptr;
        child.WaitUntil([&] {
            for (auto& ref : Tray().listItem)
                if (ref->index == index && ref->Owner().ActiveInHierarchy() &&
                    std::fabs(WorldY(*ref) - kTrayAt.y) < 1.6f)
                    found = ref.Get();
            return found != nullptr;
        });
        return found;
    }
    /// Whether the tray's input and every listed item's are all on (all off with false).
    bool AllInputs(bool on) {
        // A mixture of on and off gives false for either argument, so AllInputs(false) is stricter
        // than !AllInputs(true).
        if (InputOn(Tray().Owner()) != on)
            return false;
        for (auto& ref : Tray().listItem)
            if (InputOn(ref->Owner()) != on)
                return false;
        return true;
    }
    /// Waits out the put sequence (closet) and the close-up.
    void WaitClosedUp(int countAfter) {
        // The close-up is timed from the moment the count drops, so the count is awaited first and
        // the fixed time added after it. A failed assertion leaves only this helper, not the
        // calling test.
        ASSERT_TRUE(child.WaitUntil([&] { return Tray().Count() == countAfter; }));
        engine_.StepSeconds(ScrollingTray::kCloseUpSeconds + 0.05);
    }
    // countAfter counts copies, not kinds: it falls by two per placement while the tray scrolls
    // and by one once the last three have settled.
    void Place(ScrollingTrayItem& item, int countAfter) {
        ASSERT_TRUE(child.DragOnto(item.Owner(), Target()));
        WaitClosedUp(countAfter);
    }
    /// The variant's blocking while a placed item leaves: the fridge's full-screen blocker, the
    /// closet's own input switches.
    void ExpectBlocked() {
        if (kind_ == TrayKind::Fridge) {
            EXPECT_TRUE(Blocked());
        } else {
            EXPECT_FALSE(Blocked());
            EXPECT_TRUE(AllInputs(false));
        }
    }
    void ExpectFree() {
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(AllInputs(true));
    }
};

struct VariantCase {
    const char* name;
    TrayKind kind;
    // Units per second while settling; one frame moves the column by slowSpeed * kFrame.
    float slowSpeed;
    double putSeconds;  // the scene's own placing before the tray lets the item go
};
const VariantCase kVariants[] = {{"fridge", TrayKind::Fridge, 0.7f, 0},
                                 {"closet", TrayKind::Closet, 0.8f, 0.3}};

TEST_F(StickerbarVariantsTest, PlacedItemsTwinLeavesAndTheItemsBelowCloseUpWhileInputIsBlocked) {
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(c.name);
        Open(c.kind, 5);
        ScrollingTrayItem& placed = *InView(1);
        // The copy of the same kind in the other strip, whichever strip the dragged one came from.
        ScrollingTrayItem& twin = Of(1, placed.Owner().Parent() == &Strip(0) ? 1 : 0);
        // Heights within the strip, keyed by item, so movement of the whole column does not
        // disturb the later comparison.
        std::map<const ScrollingTrayItem*, float> before;
        for (auto& ref : Tray().listItem)
            before[ref.Get()] = LocalY(*ref);
        ASSERT_TRUE(child.DragOnto(placed.Owner(), Target()));
        EXPECT_EQ(placed_, std::vector<int>{1});
        ExpectBlocked();
        // The fridge lets go at once and the closet after 0.3 s, so at this point both must have
        // gone from 10 copies to 8.
        engine_.StepSeconds(c.putSeconds);
        ASSERT_EQ(Tray().Count(), 8);
        EXPECT_FALSE(twin.Owner().ActiveSelf()) << "the twin is hidden";
        // Part of the way through the close-up: items below the gap must have left their old place
        // but not yet reached the next one, 1.75 higher.
        engine_.StepSeconds(0.15);
        for (auto& ref : Tray().listItem) {
            const float y = LocalY(*ref), was = before[ref.Get()];
            if (ref->index < 1)
                EXPECT_FLOAT_EQ(y, was) << "above it stays";
            if (ref->index > 1)
                EXPECT_TRUE(y > was + 0.1f && y < was + kPitch - 0.1f) << "gliding";
        }
        ExpectBlocked();
        EXPECT_FALSE(Tray().isScrolling);
        // 0.15 + 0.11 = 0.26 s after the removal the glide has to be over and input back on.
        engine_.StepSeconds(0.11);
        for (auto& ref : Tray().listItem)
            EXPECT_NEAR(LocalY(*ref), before[ref.Get()] + (ref->index > 1 ? kPitch : 0), 1e-4f);
        // Four items remain in each strip, so strip 1 hangs 4 * 1.75 = 7 below strip 0.
        EXPECT_NEAR(Strip(1).LocalPosition().y - Strip(0).LocalPosition().y, -4 * kPitch, 1e-3f)
            << "strip 1 closed up under strip 0";
        EXPECT_TRUE(Tray().isScrolling);
        ExpectFree();
    }
}

TEST_F(StickerbarVariantsTest, LastThreeSettleOnTheTopSlotsAndTheLastPlacementHandsOverOnce) {
    for (const VariantCase& c : kVariants) {
        SCOPED_TRACE(c.name);
        Open(c.kind, 5);
        Place(*InView(0), 8);
        // Dragged without Place, whose extra wait would step past the first settling frames that
        // the loop below measures.
        ASSERT_TRUE(child.DragOnto(InView(1)->Owner(), Target()));
        ASSERT_TRUE(child.WaitUntil([&] { return Tray().Count() == 6 && Tray().isSetting; }));
        // Settling: input off, the column at the slow speed until it rests on a slot boundary.
        int slowFrames = 0;
        while (!Tray().isLessThenThree) {
            ExpectBlocked();
            const float was = Tray().offset;
            engine_.Step();
            // The frame that reaches the boundary can be shorter than a full step, so it is not
            // held to the slow speed.
            if (Tray().isLessThenThree)
                break;
            const float moved = Tray().offset - was;
            // Frames in which the offset stands still or drops are left out of the speed check. A
            // full pitch takes 1.75 / 0.7 = 2.5 s in the fridge and about 2.2 s in the closet.
            if (moved > 0) {
                ASSERT_NEAR(moved, c.slowSpeed * TestEngine::kFrame, 1e-4f);
                ++slowFrames;
            }
            ASSERT_LT(slowFrames, 60 * 4) << "it settles within a slot's travel";
        }
        // The resting offset is a multiple of the pitch between 0 and 5.25, the length of a strip
        // of three.
        EXPECT_NEAR(std::fmod(Tray().offset, kPitch), 0, 1e-4f);
        EXPECT_GE(Tray().offset, 0);
        EXPECT_LE(Tray().offset, 3 * kPitch);
        ASSERT_EQ(Tray().Count(), 3);
        // The map sorts by height, lowest slot first. Two copies at the same height would share a
        // key and fail the size check below.
        std::map<float, int> kindAt;  // tray-local y of each kept copy
        for (auto& ref : Tray().listItem)
            kindAt[WorldY(*ref) - kTrayAt.y] = ref->index;
        std::vector<int> kinds;
        std::vector<float> slots;
        for (auto [y, kind] : kindAt) {
            slots.push_back(y);
            kinds.push_back(kind);
        }
        ASSERT_EQ(slots.size(), 3u);
        EXPECT_NEAR(slots[0], -2.08f, 1e-3f);
        EXPECT_NEAR(slots[1], -0.33f, 1e-3f);
        EXPECT_NEAR(slots[2], 1.42f, 1e-3f);
        // Which kind ends up in which slot depends on where the column came to rest, so only the
        // set is compared; 0 and 1 are already placed.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{2, 3, 4})) << "one copy of each";
        ExpectFree();

        const float offset = Tray().offset;
        engine_.StepSeconds(2);
        EXPECT_FLOAT_EQ(Tray().offset, offset) << "never scrolls again";

        // The middle one: only the one below it closes up.
        ScrollingTrayItem* top = nullptr;
        ScrollingTrayItem* middle = nullptr;
        ScrollingTrayItem* bottom = nullptr;
        for (auto& ref : Tray().listItem) {
            // The limits 1 and -1 separate the slots at 1.42, -0.33 and -2.08.
            const float y = WorldY(*ref) - kTrayAt.y;
            (y > 1 ? top : y > -1 ? middle : bottom) = ref.Get();
        }
        ASSERT_TRUE(top && middle && bottom);
        // Read before the placement: the bottom item should rise one pitch, from -2.08 to -0.33,
        // while the top one keeps its height.
        const float topY = WorldY(*top), bottomY = WorldY(*bottom);
        Place(*middle, 2);
        EXPECT_FLOAT_EQ(WorldY(*top), topY);
        EXPECT_NEAR(WorldY(*bottom), bottomY + kPitch, 1e-4f);
        EXPECT_FLOAT_EQ(Tray().offset, offset);

        Place(*top, 1);
        ASSERT_TRUE(child.DragOnto(bottom->Owner(), Target()));
        ASSERT_TRUE(child.WaitUntil([&] { return finishes_ > 0; }));
        // Time for a second hand-over to show up, if there were one.
        engine_.StepSeconds(2);
        // Both totals are per variant, so Open has to start these records afresh for the second
        // round.
        EXPECT_EQ(finishes_, 1) << "handed over once";
        EXPECT_EQ(placed_.size(), 5u);
        if (c.kind == TrayKind::Fridge) {
            EXPECT_TRUE(DataMNG::Instance().isCleanFridge);
            EXPECT_NE(Store().GetString("GameData").find("\"isCleanFridge\":true"), std::string::npos)
                << "saved";
            EXPECT_TRUE(Blocked()) << "the blocker stays up for the scene's finish";
        }
    }
}

// The removal shortens the strip to 5.25, so an offset beyond that is first reduced by 5.25 and
// then goes to the nearest multiple of 1.75. For example 6.9 - 5.25 = 1.65 rests at 1.75, 5.3 -
// 5.25 = 0.05 rests at 0, and 3.6 needs no reduction and rests at 3.5.
struct SnapCase {
    float offset;   // where the column stood when the fourth-last item left
    float restsAt;  // the slot boundary it settles on
};

TEST_F(StickerbarVariantsTest, SettlingMeasuresTheOffsetAgainstTheShorterStrips) {
    // Four items: the strip is 7 long before the removal and 5.25 after it.
    const SnapCase cases[] = {{7.0f, 1.75f}, {6.9f, 1.75f}, {5.3f, 0.0f}, {0.2f, 0.0f}, {3.6f, 3.5f}};
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.offset);
        Open(TrayKind::Fridge, 4);
        Tray().offset = c.offset;
        // Holds the column at the chosen offset, so the removal starts from exactly that value.
        Tray().StopScrolling();
        // Only one copy is passed in, yet the kinds checked at the end show that neither copy of 0
        // may remain.
        Tray().RemoveItem(Copy(0));
        ASSERT_TRUE(child.WaitUntil([&] { return Tray().isLessThenThree; }));
        EXPECT_NEAR(Tray().offset, c.restsAt, 1e-4f);
        ASSERT_EQ(Tray().Count(), 3);
        std::vector<float> ys;
        std::vector<int> kinds;
        for (auto& ref : Tray().listItem) {
            ys.push_back(WorldY(*ref) - kTrayAt.y);
            kinds.push_back(ref->index);
        }
        std::sort(ys.begin(), ys.end());
        std::sort(kinds.begin(), kinds.end());
        EXPECT_NEAR(ys[0], -2.08f, 1e-3f);
        EXPECT_NEAR(ys[2], 1.42f, 1e-3f);
        EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3}));
    }
}

TEST_F(StickerbarVariantsTest, IdleHintPulsesBothCopiesOfTheItemJustBelowTheTopLine) {
    struct Case {
        const char* name;
        TrayKind kind;
        const char* guide;
    };
    for (const Case& c : {Case{"fridge", TrayKind::Fridge, "kitchen_2_foods_guide"},
                          Case{"closet", TrayKind::Closet, "bedroom_3_cloth_guide"}}) {
        SCOPED_TRACE(c.name);
        Open(c.kind, 5);
        Tray().offset = 2.0f;  // slot 1 of strip 0 is above the top line, slot 2 just below it
        Tray().StopScrolling();
        engine_.Step();
        // The two variants start the hint through different methods, so the tray is cast to the
        // type that Open built for this kind.
        if (c.kind == TrayKind::Fridge) {
            static_cast<FridgeStickerbar&>(Tray()).SetNontouchFoodStock();
        } else {
            static_cast<ClosetStickerbar&>(Tray()).SetNontouchStickerbar();
        }
        // Close to the first peak, where the scale is about 1.1. Kind 2 must be enlarged in both
        // strips, while the other kinds stay at exactly 1.
        engine_.StepSeconds(0.2);
        EXPECT_TRUE(Sounds().count(c.guide) > 0);
        for (auto& ref : Tray().listItem) {
            SCOPED_TRACE(ref->index);
            if (ref->index == 2) {
                EXPECT_NEAR(ref->Owner().LocalScale().x, 1.1f, 0.01f);
            } else {
                EXPECT_FLOAT_EQ(ref->Owner().LocalScale().x, 1.0f);
            }
        }
        engine_.StepSeconds(0.7);
        EXPECT_NEAR(Of(2, 0).Owner().LocalScale().x, 1.0f, 1e-4f) << "twice, then back";
    }
}

}  // namespace
}  // namespace lumeko::testing
