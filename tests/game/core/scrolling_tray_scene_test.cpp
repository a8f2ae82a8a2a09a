/*
 * Plays whole gestures on the fridge tray and checks where the item, the column and the touch lock
 * end up. Cases reload the tray with Open, set a known offset with ScrollTo, take a copy with Of,
 * and then press, move and release through the child player. Two coordinate views are used
 * throughout: world positions to compare an item with the finger or the window, and local
 * positions to tell whether it is back in its slot, since the column keeps moving. State the
 * release changes, such as the flight's start height, is read before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/core/scrolling_tray_fixture.h"

namespace lumeko::testing {
namespace {

TEST_F(ScrollingTrayTest, FreeColumnStaysInRangeAndItsWrapShowsTheSamePicture) {
    Open(TrayKind::Fridge, 5);
    // The column runs one unit a second, so a frame's length in seconds is also the distance it
    // covers in that frame.
    const float step = TestEngine::kFrame;
    int wraps = 0;
    std::vector<std::vector<float>> before(5);
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const float was = Tray().offset;
        // Taken before every step, because a wrap is only known once the step has made it.
        for (int k = 0; k < 5; ++k)
            before[static_cast<size_t>(k)] = Visible(k);
        engine_.Step();
        const float now = Tray().offset;
        // The wrap comes first in a frame, the advance after it, so the offset may pass the
        // range's end by the one frame the next wrap takes back.
        ASSERT_GE(now, 0) << frame;
        ASSERT_LE(now, Length() + step + 1e-4f) << frame;
        if (now >= was) {
            ASSERT_NEAR(now - was, step, 1e-4f) << "one unit a second";
            continue;
        }
        ++wraps;
        // With a strip of 8.75 and a step of about 0.017, an offset of 8.76 becomes 8.76 + 0.017 -
        // 8.75, about 0.027.
        ASSERT_NEAR(was + step - Length(), now, 1e-4f) << "a jump of one strip";
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            const std::vector<float> after = Visible(k);
            std::vector<float> expected;
            // Across the wrap every drawn copy must stand one ordinary step higher, just as if
            // nothing had jumped. The size check also relies on no copy crossing a window line in
            // that very frame.
            for (float y : before[static_cast<size_t>(k)])
                expected.push_back(y + step);
            ASSERT_EQ(after.size(), expected.size());
            for (size_t i = 0; i < after.size(); ++i)
                EXPECT_NEAR(after[i], expected[i], 1e-3f);
        }
    }
    // Wraps fall near 8.75 s and 17.5 s; the third would need 26.25 s.
    EXPECT_EQ(wraps, 2) << "20 s of an 8.75 long strip";
}

struct SwapCase {
    const char* name;
    float startOffset;
    int heldStrip;  // the strip the held copy is in at the press
    float drag;     // the finger's vertical travel
};

TEST_F(ScrollingTrayTest, HeldItemDraggedPastEitherEndSwapsWithItsTwinAndStaysUnderTheFinger) {
    // Traced roughly: 0.3 - 1.2 = -0.9 falls below 0 and becomes 7.85 after adding a strip; 8.35 +
    // 1.2 = 9.55 passes the end and becomes 0.8 after taking one off.
    const SwapCase cases[] = {{"down past 0", 0.3f, 0, -1.2f},
                              {"up past the strip's end", 8.75f - 0.4f, 1, 1.2f}};
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(TrayKind::Fridge, 5);
        ScrollTo(c.startOffset);
        ScrollingTrayItem& held = Of(1, c.heldStrip);
        ASSERT_TRUE(child.Press(held.Owner()));
        // The distance between the item's origin and the finger at the press. It must be the same
        // after the swap, or the item would visibly jump under the finger.
        const float grab = WorldY(held) - child.Pointer().y;
        LogCapture log;
        ASSERT_TRUE(child.MoveBy({0, c.drag}, 0.1f));
        child.Hold(3);
        EXPECT_TRUE(Held(held));
        EXPECT_NE(held.Owner().Parent(), &Strip(c.heldStrip)) << "it changed strips with its twin";
        EXPECT_TRUE(log.Contains("switch"));
        EXPECT_NEAR(WorldY(held) - child.Pointer().y, grab, 1e-3f) << "under the finger";
        EXPECT_GE(Tray().offset, 0);
        EXPECT_LE(Tray().offset, Length());
        // The held copy has left this strip, so the same lookup that found it before the drag now
        // finds its twin.
        ScrollingTrayItem& twin = Of(1, c.heldStrip);
        EXPECT_NEAR(std::fabs(WorldY(twin) - WorldY(held)), Length(), 1e-3f)
            << "the twin went with the other strip";
        child.Release();
    }
}

TEST_F(ScrollingTrayTest, HeldItemCarriedPastAWindowLineIsLetGoAndCanBePickedAgain) {
    struct Case {
        const char* name;
        float drag;
    };
    for (const Case& c : {Case{"above the upper line", 3.4f}, Case{"below the lower line", -4.5f}}) {
        SCOPED_TRACE(c.name);
        Open(TrayKind::Fridge, 5);
        ScrollTo(1.0f);
        ScrollingTrayItem& held = Of(1, 0);
        float line = 0;
        ASSERT_TRUE(Tray().WindowLine(c.drag > 0 ? 0 : 1, line));
        ASSERT_TRUE(child.Press(held.Owner()));
        // False is the wanted result here: the press ends before the finger reaches its goal.
        EXPECT_FALSE(child.MoveBy({0, c.drag}, 0.1f)) << "the press is dropped on the way";
        EXPECT_FALSE(held.isPressed);
        EXPECT_FALSE(Held(held));
        EXPECT_NEAR(WorldY(held), line, 0.2f) << "let go as it crossed the line";
        // These checks run while the finger is still down: the tray must resume and touch be free
        // without waiting for the release.
        EXPECT_TRUE(Tray().isScrolling);
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(InputOn(held.Owner()));
        child.Release();
        ScrollingTrayItem* again = nullptr;
        // Either strip's copy may come past first, so both are watched until one is within a unit
        // of the tray's middle.
        ASSERT_TRUE(child.WaitUntil([&] {
            for (int strip = 0; strip < 2 && again == nullptr; ++strip)
                if (std::fabs(WorldY(Of(1, strip)) - kTrayAt.y) < 1.0f)
                    again = &Of(1, strip);
            return again != nullptr;
        }));
        ASSERT_TRUE(child.Press(again->Owner()));
        EXPECT_TRUE(Held(*again));
        child.Release();
    }
}

TEST_F(ScrollingTrayTest, ReleaseWithoutSidewaysTravelLeavesTheItemInItsSlotWithOnlyThePressSound) {
    struct Case {
        const char* name;
        float vertical;  // a hold that only scrolls
    };
    for (const Case& c : {Case{"a tap", 0}, Case{"a hold that scrolled", -0.6f}}) {
        SCOPED_TRACE(c.name);
        Open(TrayKind::Fridge, 5);
        ScrollTo(1.0f);
        ScrollingTrayItem& item = Of(2, 0);
        // Local to the strip, so it can be compared at the end although the column has scrolled
        // on.
        const engine::Vec3 slot = item.Owner().LocalPosition();
        ASSERT_TRUE(child.Press(item.Owner()));
        EXPECT_TRUE(Sounds().count("kitchen_2_foods_select") > 0);
        EXPECT_FALSE(Tray().isScrolling) << "a press stops the tray";
        const float offsetAtPress = Tray().offset;
        if (c.vertical != 0)
            ASSERT_TRUE(child.MoveBy({0.05f, c.vertical}, 0.1f));
        child.Hold(10);
        // The drag of -0.6 takes an offset of about 1.0 to about 0.4, which stays above 0, so no
        // wrap disturbs the sum.
        EXPECT_NEAR(Tray().offset, offsetAtPress + c.vertical, 1e-3f)
            << "held, it moves only with the finger";
        child.Release();
        EXPECT_FALSE(item.ReturnSequence().IsActive()) << "no flight";
        // Any other key, such as the sound of a put, fails here; an empty set passes, as the press
        // sound may have ended.
        for (const std::string& key : Sounds())
            EXPECT_EQ(key, "kitchen_2_foods_select");
        EXPECT_EQ(item.Owner().GetComponent<engine::SpriteRenderer>()->GetMaskInteraction(),
                  engine::MaskInteraction::VisibleInsideMask);
        EXPECT_FALSE(Blocked());
        const float offset = Tray().offset;
        engine_.StepSeconds(0.5);
        EXPECT_NEAR(Tray().offset, offset + 0.5f, 0.02f) << "scrolling again";
        EXPECT_NEAR((item.Owner().LocalPosition() - slot).Length(), 0, 1e-4f);
        EXPECT_TRUE(guidesShown_.empty());
    }
}

// dropBy is ignored when onRefusingTarget is set. arc tells whether the way back is expected to
// rise over a peak or run straight.
struct FlightCase {
    const char* name;
    engine::Vec2 dropBy;  // from the press point
    bool onRefusingTarget;
    bool arc;
};

TEST_F(ScrollingTrayTest, PulledOutItemDroppedNowhereOrRefusedFliesBackWhileTheTrayWaits) {
    const FlightCase cases[] = {{"dropped above its slot", {-2.0f, 1.2f}, false, false},
                                {"dropped below its slot", {-2.0f, -1.5f}, false, true},
                                {"refused by the target", {}, true, false}};
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Item 2 is refused in all cases, but only the third drops it on the target, where the
        // refusal comes into play.
        Open(TrayKind::Fridge, 5, {2});
        ScrollTo(1.0f);
        ScrollingTrayItem& item = Of(2, 0);
        const engine::Vec3 slot = item.Owner().LocalPosition();
        ASSERT_TRUE(child.Press(item.Owner()));
        // Subtracted from the target's position below, so that the item's origin and not the
        // finger arrives at the target's centre.
        const engine::Vec2 grab = item.Owner().Position().XY() - child.Pointer();
        const engine::Vec2 to =
            c.onRefusingTarget ? Target().Position().XY() - grab : child.Pointer() + c.dropBy;
        ASSERT_TRUE(child.MoveTo(to));
        child.HoldSteps();
        const float offset = Tray().offset;  // the way out scrolled it until the item came out
        EXPECT_TRUE(item.isMoving);
        EXPECT_EQ(guidesShown_, std::vector<int>{2});
        EXPECT_NEAR((item.Owner().Position().XY() - child.Pointer() - grab).Length(), 0, 1e-3f)
            << "it follows the finger, not the column";
        EXPECT_EQ(item.Owner().GetComponent<engine::SpriteRenderer>()->GetMaskInteraction(),
                  engine::MaskInteraction::None);
        engine_.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(Tray().offset, offset) << "the tray waits while it is out";
        // Read before the release, since the release's frame already moves the item.
        const float startY = item.Owner().LocalPosition().y;
        child.Release();
        // The path depends on height alone: a slot at or above the drop point gives the arc, a
        // lower slot the straight way.
        EXPECT_EQ(c.arc, slot.y >= startY);
        EXPECT_TRUE(Sounds().count("kitchen_2_foods_put") > 0);
        EXPECT_TRUE(Blocked()) << "no touch while it flies";
        // The release's own frame is the flight's first.
        const int frames = static_cast<int>(std::lround((c.arc ? 0.42 : 0.3) / TestEngine::kFrame));
        float peak = startY;
        // At 60 frames a second the arc's 0.42 s rounds to 25 frames and the straight 0.3 s to 18.
        // The loop steps 23 or 16 and the release gave one more, so the item is one frame short of
        // landing; the two steps after the loop bring it home.
        for (int f = 1; f < frames - 1; ++f) {
            engine_.Step();
            peak = std::max(peak, item.Owner().LocalPosition().y);
        }
        EXPECT_FALSE(Tray().isScrolling) << "still flying";
        EXPECT_GT((item.Owner().LocalPosition() - slot).Length(), 1e-3f);
        engine_.Step(2);
        EXPECT_NEAR((item.Owner().LocalPosition() - slot).Length(), 0, 1e-4f) << "landed in its slot";
        // The arc peaks half a unit above the higher of its two ends; the tolerance allows for the
        // peak falling between two frames.
        if (c.arc)
            EXPECT_NEAR(peak, std::max(startY, slot.y) + 0.5f, 0.02f);
        if (!c.arc)
            EXPECT_LE(peak, startY + 1e-4f) << "straight down";
        EXPECT_TRUE(Tray().isScrolling);
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(item.Owner().GetComponent<engine::SpriteRenderer>()->GetMaskInteraction(),
                  engine::MaskInteraction::VisibleInsideMask);
        // Gives the item's scale time to settle at 1, while the column, running again, gains about
        // 0.2.
        engine_.StepSeconds(0.2);
        EXPECT_NEAR(item.Owner().LocalScale().x, 1, 1e-4f);
        EXPECT_GT(Tray().offset, offset + 0.1f);
        // Place never ran, so even the item dropped on the target was not taken.
        EXPECT_TRUE(placed_.empty());
    }
}

}  // namespace
}  // namespace lumeko::testing
