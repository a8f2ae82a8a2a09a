/*
 * Drives the needle step with a simulated finger and checks how the sewing advances. The tests
 * open the sofa scene, jump to the needle and then mix finger moves with engine frames, because a
 * pass, a hop or a fade shows only once frames have run. Progress is read from _nextGuide, which
 * goes up by one at a pass, and from _listLineDone, which holds one thread piece more than there
 * were passes. The last test follows the hand-over to the roller after the eighth pass.
 */
#include <gtest/gtest.h>

#include "tests/game/rooms/living/sofa_fixture.h"

namespace lumeko::testing {
namespace {

float Y(const Needle& n) { return n.Owner().Position().y; }

TEST_F(SofaTest, NeedleGoesOnlyDownOrSidewaysAndTheFirstPassNeedsAPullOf156) {
    Open();
    ReachNeedle();
    Needle& needle = TheNeedle();
    const float g0 = needle.listGuide[0]->Position().y;
    const float start = Y(needle);
    EXPECT_NEAR(start, g0 + Needle::kWaitAbove, 1e-4f);
    EXPECT_NEAR(needle.Owner().Euler().z, 180, 1e-3f);
    ASSERT_TRUE(child.Press(needle.Owner()));
    ASSERT_TRUE(child.MoveBy({0, 1}));
    EXPECT_NEAR(Y(needle), start, 1e-4f) << "up has no effect";
    const float x = needle.Owner().Position().x;
    ASSERT_TRUE(child.MoveBy({0.5f, -1}));
    EXPECT_NEAR(needle.Owner().Position().x, x + 0.5f, 1e-4f) << "sideways is free";
    // The needle tests its pass in its own frame hook, the frame after the drag.
    ASSERT_TRUE(child.MoveTo({child.Pointer().x, child.Pointer().y + (start - 1.50f - Y(needle))}));
    // The drag above was measured from the needle's present height, so whatever the earlier moves
    // did, it now hangs 1.50 below the start. One held frame lets the frame hook test that height.
    child.Hold(1);
    EXPECT_EQ(needle._nextGuide, 0) << "1.50 below the start is not yet a pass";
    // Another 0.07 makes 1.57, just over 1.56, so the two checks pin the limit between 1.50 and
    // 1.57.
    ASSERT_TRUE(child.MoveBy({0, -0.07f}));
    child.Hold(1);
    EXPECT_EQ(needle._nextGuide, 1) << "1.56 (0.75 + 0.81) is";
    EXPECT_FALSE(needle.listGuide[0]->ActiveSelf());
    child.Hold(1);
    EXPECT_TRUE(needle.listGuide[1]->ActiveSelf()) << "the coming-out guide shows next";
    child.Release();
}

TEST_F(SofaTest, ComingOutDropsTheFingerAndHopsAboveTheNextGuideBeforeItCanBeTakenAgain) {
    Open();
    ReachNeedle();
    Needle& needle = TheNeedle();
    ASSERT_TRUE(PassGuide());
    ASSERT_TRUE(child.Press(needle.Owner()));
    // Small steps stop close to the pass. The loop also ends when a move fails, so a lost grip
    // cannot keep it running; the assertion after it tells the two endings apart.
    while (needle._nextGuide == 1 && child.MoveBy({0, -0.05f}, 0.05f)) {
    }
    ASSERT_EQ(needle._nextGuide, 2);
    EXPECT_FALSE(InputOn(needle)) << "input off at once";
    EXPECT_FALSE(child.Holding());
    const float y = Y(needle);
    child.MoveBy({0, -1});
    // The finger went down a whole unit, so a needle still following it would miss by far more
    // than 0.25. The margin leaves room for the needle's own motion.
    EXPECT_NEAR(Y(needle), y, 0.25f) << "the finger no longer moves it";
    child.Release();
    // The two steps straddle the end of the lock: 0.55 s is still inside the 0.6 s, 0.65 s is past
    // it.
    engine_.StepSeconds(0.55);
    EXPECT_FALSE(InputOn(needle));
    engine_.StepSeconds(0.1);
    EXPECT_TRUE(InputOn(needle)) << "free again 0.1 + 0.5 s after the pass";
    EXPECT_NEAR(Y(needle), needle.listGuide[2]->Position().y + Needle::kWaitAbove, 1e-4f);
    EXPECT_NEAR(needle.Owner().Euler().z, 180, 1e-3f);

    // The stitch in front is straight and drawn in front; the pieces behind at the back.
    ASSERT_EQ(needle._listLineDone.size(), 3u);
    // Two passes have left three pieces. Odd indexes are the stitches seen in front, even ones run
    // behind the sofa.
    EXPECT_EQ(needle._listLineDone[0]->PositionCount(), 2);
    EXPECT_EQ(needle._listLineDone[0]->SortingOrder(), Needle::kOrderBehind);
    EXPECT_EQ(needle._listLineDone[1]->PositionCount(), 2);
    EXPECT_EQ(needle._listLineDone[1]->SortingOrder(), Needle::kOrderFront);
    EXPECT_EQ(needle._listLineDone[2]->SortingOrder(), Needle::kOrderBehind);
    // The visible stitch stops 0.3 short of both places: it starts 0.3 below place 1 and ends 0.3
    // above place 2.
    EXPECT_NEAR(needle._listLineDone[1]->Positions()[0].y, needle.listPlaceBefore[1]->Position().y - 0.3f, 1e-4f);
    EXPECT_NEAR(needle._listLineDone[1]->Positions()[1].y, needle.listPlaceBefore[2]->Position().y + 0.3f, 1e-4f);
}

TEST_F(SofaTest, HintDipNeverCountsAndAPressDuringItLeavesTheCheckOn) {
    Open();
    ReachNeedle();
    Needle& needle = TheNeedle();
    const float rest = Y(needle);
    ASSERT_TRUE(child.WaitUntil([&] { return !needle.isCheckingPass; }));  // the dip began
    EXPECT_TRUE(EffectAlive("living_3_sew_guide"));
    engine_.Step(4);
    EXPECT_LT(Y(needle), rest);
    // The grab point is taken anew because the dip has already moved the needle away from its
    // resting height.
    ASSERT_TRUE(child.PressAt(ChildPlayer::GrabPoint(needle.Owner())));
    EXPECT_TRUE(needle.isCheckingPass);
    EXPECT_NEAR(Y(needle), rest, 1e-4f) << "the dip is rewound";
    child.Release();
    // An unbroken dip: its low point becomes the drag ceiling.
    ASSERT_TRUE(child.WaitUntil([&] { return !needle.isCheckingPass; }));
    // Both waits are needed in this order: the check is still on before the dip, so waiting for
    // "on" alone would return at once.
    ASSERT_TRUE(child.WaitUntil([&] { return needle.isCheckingPass; }));
    EXPECT_NEAR(needle._lowestY, rest - Needle::kHintDip, 1e-4f);
    EXPECT_EQ(needle._nextGuide, 0);
}

TEST_F(SofaTest, EighthPassStartsTheRollerStepAndTheSeamFlattensAsThePopupCloses) {
    Open();
    ReachNeedle();
    Needle& needle = TheNeedle();
    for (int k = 0; k < Needle::kGuides; ++k) ASSERT_TRUE(PassGuide()) << k;
    EXPECT_EQ(Scene()->_state, State::Roller);
    EXPECT_FALSE(InputOn(needle));
    EXPECT_FALSE(needle.isCheckingPass);
    EXPECT_NEAR(needle.Owner().Euler().z, 0, 1e-3f) << "unrotated, not put above a ninth guide";
    ASSERT_EQ(needle._listLineDone.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(needle._listLineDone[static_cast<size_t>(i)]->SortingOrder(),
                  i % 2 == 1 ? Needle::kOrderFront : Needle::kOrderBehind)
            << i;
    engine_.StepSeconds(1.05);
    const float gY = Popup().objectPop->Position().y;
    // Every stored point of every piece has to sit at the height of objectPop, which leaves the
    // whole seam as one flat line.
    for (const auto& points : needle._listPositionDone)
        for (const engine::Vec3& p : points) EXPECT_NEAR(p.y, gY, 1e-4f);
    EXPECT_NEAR(needle._listLineDone[1]->EndColor().a, 0, 1e-3f);
    ASSERT_TRUE(child.WaitUntil([this] { return !Popup().Owner().ActiveSelf(); }));
    EXPECT_FALSE(TheRoller().Owner().ActiveSelf()) << "the roller comes 1 s after the popup has closed";
    engine_.StepSeconds(1.05);
    EXPECT_TRUE(TheRoller().Owner().ActiveSelf());
}

}  // namespace
}  // namespace lumeko::testing
