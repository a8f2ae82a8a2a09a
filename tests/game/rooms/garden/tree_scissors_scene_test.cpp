#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/game/rooms/garden/tree_fixture.h"

namespace lumeko::testing {
namespace {

class TreeScissorsTest : public TreeTest {
protected:
    void SetUp() override {
        // The star: its first stretch is straight, so distances along it are plain.
        DataMNG::Instance().treeIndex = 2;
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    engine::Vec2 ScissorsAt() { return Scissors().Owner().Position().XY(); }
    static float Gap(engine::Vec2 a, engine::Vec2 b) { return (a - b).Length(); }
};

// Resting on the start marker does nothing until the scissors are held there; held, they glide
// onto the curve's start with their input off, and listen again only after the glide.
TEST_F(TreeScissorsTest, TheStartMarkerSnapsOnlyHeldScissorsOntoTheCurvesStart) {
    ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
    Scissors().Owner().SetPosition(StartMarker().Position());
    engine_.StepSeconds(0.2);
    EXPECT_EQ(Scissors()._step, 0) << "touching the marker unheld snaps nothing";

    Scissors().Owner().SetPosition({4, 3, 0});
    engine_.StepSeconds(0.1);
    ASSERT_TRUE(child.Press(Scissors().Owner()));
    ASSERT_TRUE(child.MoveBy({-1.5f, 0.8f}));
    EXPECT_LT(Gap(ScissorsAt(), child.Pointer()), 0.01f) << "before the snap they follow the finger";
    // The snap drops the press on the way there.
    EXPECT_FALSE(child.MoveTo(StartMarker().Position().XY()));
    EXPECT_EQ(Scissors()._step, 1);
    EXPECT_FALSE(InputOn(Scissors())) << "the press is dropped for the glide";
    child.Release();
    const double dropped = engine_->Time().UnscaledTime();
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Scissors()); }));
    EXPECT_NEAR(engine_->Time().UnscaledTime() - dropped, TreeScissors::kSnapSeconds, 0.1);
    EXPECT_LT(Gap(ScissorsAt(), CurveAt(0)), 1e-3f);
}

// The window search: nothing without a sample past the start or within reach, never backwards,
// and never more than 0.099 of the curve per drag event however far ahead the finger is.
TEST_F(TreeScissorsTest, TheScissorsOnlyMoveForwardWithinTheWindowAndWithinReach) {
    ASSERT_NO_FATAL_FAILURE(SnapScissors());
    ASSERT_TRUE(child.Press(Scissors().Owner()));
    const engine::Vec2 ahead = CurveAt(0.01f) - CurveAt(0);
    ASSERT_TRUE(child.MoveTo(CurveAt(0) - ahead * (0.3f / ahead.Length()), 0.05f));
    // Nearest to the very start: the first move needs a sample past it.
    EXPECT_EQ(Scissors().ratio, 0);

    ASSERT_TRUE(child.MoveTo(CurveAt(0.05f), 0.05f));
    const float reached = Scissors().ratio;
    EXPECT_NEAR(reached, 0.05f, 0.01f);
    const engine::Vec2 placed = ScissorsAt();
    EXPECT_LT(Gap(placed, CurveAt(reached)), 1e-3f) << "placed on the curve, not under the finger";

    struct Case {
        const char* name;
        engine::Vec2 finger;
    };
    const engine::Vec2 away = CurveAt(reached) + engine::Vec2{0, 1.6f};
    for (const Case& c :
         {Case{"back along the curve", CurveAt(0.01f)}, Case{"over a unit off the curve", away}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(child.MoveTo(c.finger, 5));
        EXPECT_FLOAT_EQ(Scissors().ratio, reached);
        EXPECT_LT(Gap(ScissorsAt(), placed), 1e-4f) << "the drag is undone";
        ASSERT_TRUE(child.MoveTo(placed, 5));
    }

    // Far ahead but within reach of the window's last sample: one event moves 0.099 at most.
    const float before = Scissors().ratio;
    ASSERT_TRUE(child.MoveTo(CurveAt(before + 0.13f), 10));
    EXPECT_LE(Scissors().ratio - before, 0.099f + 1e-4f);
    EXPECT_GT(Scissors().ratio - before, 0.09f);
    child.Release();
}

// Leaves fall in their turn: one reached before its turn stays, and reaching a later one drops
// every earlier one still on the tree first.
TEST_F(TreeScissorsTest, LeavesFallInTheirTurnAndALaterLeafDropsTheEarlierOnes) {
    auto& leaves = Scene().listLeafCut;
    const int n = static_cast<int>(leaves.size());
    ASSERT_GE(n, 8);
    // Leaf 5 moved beside the curve's start, long before its turn.
    leaves[5]->Owner().SetPosition(Curve().PointAt(0.5f / static_cast<float>(n), 500));
    ASSERT_NO_FATAL_FAILURE(SnapScissors());
    ASSERT_NO_FATAL_FAILURE(CutAlong(0, 3.6f / static_cast<float>(n)));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(leaves[i]->_isCut, i <= 3) << "leaf " << i;

    ASSERT_NO_FATAL_FAILURE(CutAlong(Scissors().ratio, 6.6f / static_cast<float>(n)));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(leaves[i]->_isCut, i <= 6) << "leaf " << i << ": leaf 6 took the passed leaf 5 along";

    // A cut leaf falls at 5 units a second and is gone past the bottom.
    engine::Ref<engine::Object> fallen(&leaves[0]->Owner());
    const float y = fallen->Position().y;
    engine_.StepSeconds(0.4);
    ASSERT_TRUE(fallen);
    EXPECT_LT(fallen->Position().y, y - 1.0f);
    // From the top of the view the fall takes 3.5 s at most.
    engine_.StepSeconds(3.6);
    EXPECT_FALSE(fallen);
}

// Past 0.97 the shape is done at once: the scissors jump to the end, every leaf falls, near or
// far, and step 2 starts; drag events after that change nothing, so step 2 starts once.
TEST_F(TreeScissorsTest, PastTheLastStretchTheShapeCompletesOnce) {
    ASSERT_NO_FATAL_FAILURE(SnapScissors());
    ASSERT_NO_FATAL_FAILURE(CutAlong(0, 0.5f));
    EXPECT_EQ(Scene().nStep, 1);
    EXPECT_LT(CutCount(), static_cast<int>(Scene().listLeafCut.size()));
    ASSERT_TRUE(child.Press(Scissors().Owner()));
    // The move that completes drops the press.
    for (float t = 0.5f; Scene().nStep == 1 && t < 0.99f; t += 0.004f)
        if (!child.MoveTo(CurveAt(t), 0.2f))
            break;
    ASSERT_EQ(Scene().nStep, 2);
    EXPECT_EQ(Scissors().ratio, 1);
    EXPECT_LT(Gap(ScissorsAt(), CurveAt(1)), 1e-3f);
    EXPECT_EQ(CutCount(), static_cast<int>(Scene().listLeafCut.size()));

    // A second drag event of the same touch, as a burst of moves delivers it.
    const engine::Tween step2 = Scene().StepSequence();
    Scissors().Dragged(nullptr);
    EXPECT_EQ(Scene().StepSequence(), step2) << "step 2 was started again";
    EXPECT_TRUE(step2.IsActive());
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return !InputOn(Scissors()); }));
}

}  // namespace
}  // namespace lumeko::testing
