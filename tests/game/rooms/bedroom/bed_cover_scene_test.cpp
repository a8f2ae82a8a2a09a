/*
 * Plays the cover scene by touch: the folded cover is dragged onto the bed, which moves nStep from
 * 1 to 2, and then the corners are pulled outward. The fixture opens the scene before each test,
 * and Spread must run before a corner is touched. The tests measure how far a pull must go, what a
 * tap or a half pull leaves behind, and which corners the hints pick.
 */
#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/rooms/bedroom/bed_fixture.h"

namespace lumeko::testing {
namespace {

class BedCoverTest : public BedTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(BedCoverScene::kSceneName)); }
    BedCoverScene& Scene() { return *BedCoverScene::Instance(); }
    // Looks up by place in listEdge, with at() throwing on a bad number, not by the corner's own
    // index field.
    BedCoverEdge& Corner(int i) { return *Scene().listEdge.at(static_cast<std::size_t>(i)); }
    void Spread() {
        ASSERT_NO_FATAL_FAILURE(bed_play::LayCover(child));
        ASSERT_EQ(Scene().nStep, 2);
    }
    // Seconds the corner's "stretch" animation lasts, from which the rewind time is worked out.
    float StretchLength(int i) {
        return Corner(i)
            .Owner()
            .GetComponent<engine::SkeletonAnimation>()
            ->Data()
            .FindAnimation("stretch")
            ->duration;
    }
};

// Only the outward part of a pull counts, along either allowed axis, and only past 2.61 units.
TEST_F(BedCoverTest, OnlyTheOutwardPartOfAPullStretchesACorner) {
    struct Case {
        int corner;
        engine::Vec2 pull;
        bool done;
    };
    // Outward is left/up for corner 0, right/up for 1, left/down for 2 and right/down for 3.
    // Corner 1 pulled by (-2.9, 0.4) keeps just the 0.4 and fails. Corner 3 pulled by (2.1, -2.1)
    // passes because the length counts, about 2.97, though neither axis reaches 2.61 alone.
    const Case cases[] = {
        {0, {-2.75f, 0}, true},    {0, {0, 2.75f}, true}, {0, {-2.45f, 0}, false},
        {0, {2.9f, -2.9f}, false}, {1, {2.75f, 0}, true}, {1, {-2.9f, 0.4f}, false},
        {2, {0, -2.75f}, true},    {2, {2.9f, 0}, false}, {3, {2.1f, -2.1f}, true},
        {3, {-2.0f, 2.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "corner " << c.corner << " pull " << c.pull.x << "," << c.pull.y);
        // A finished corner stays finished, so each case starts from a freshly loaded scene.
        ASSERT_NO_FATAL_FAILURE(Open(BedCoverScene::kSceneName));
        ASSERT_NO_FATAL_FAILURE(Spread());
        BedCoverEdge& edge = Corner(c.corner);
        const engine::Vec3 at = edge.Owner().Position();
        ASSERT_TRUE(bed_play::Pull(child, edge, c.pull));
        EXPECT_EQ(edge.isDone, c.done);
        EXPECT_NEAR(edge.Owner().Position().x, at.x, 1e-4f) << "the corner itself never moves";
        EXPECT_NEAR(edge.Owner().Position().y, at.y, 1e-4f);
    }
}

// A press and release with no drag takes touches again at once, also while a hint's "not" runs.
TEST_F(BedCoverTest, ATapWithoutADragLeavesTheCornerTakingTouches) {
    ASSERT_NO_FATAL_FAILURE(Spread());
    for (const bool afterHint : {false, true}) {
        SCOPED_TRACE(afterHint ? "after a hint" : "plain");
        // The plain round finishes corner 2, so the hint round needs another one.
        BedCoverEdge& edge = Corner(afterHint ? 1 : 2);
        ASSERT_TRUE(child.WaitForInput(edge.Owner()));
        if (afterHint) {
            edge.PlayNonTouch();
            engine_.StepSeconds(0.1);
        }
        ASSERT_TRUE(child.Tap(edge.Owner()));
        engine_.Step();
        EXPECT_TRUE(InputOn(edge)) << "no rewind to wait for";
        EXPECT_FALSE(edge.isDone);
        ASSERT_TRUE(bed_play::Pull(child, edge, bed_play::Outward(edge.index, 3.2f)));
        EXPECT_TRUE(edge.isDone) << "and it can still be finished";
    }
}

// Let go half way, a corner rewinds for half the stretch before it can be taken again.
TEST_F(BedCoverTest, ACornerLetGoHalfWaySpringsBackBeforeItTakesTouchesAgain) {
    ASSERT_NO_FATAL_FAILURE(Spread());
    BedCoverEdge& edge = Corner(0);
    ASSERT_TRUE(bed_play::Pull(child, edge, {-1.5f, 0}));
    ASSERT_FALSE(edge.isDone);
    const double half = StretchLength(0) * 0.5;
    // Samples on both sides of the expected moment: 0.1 s before half the stretch, then 0.1 s
    // after it.
    engine_.StepSeconds(half - 0.1);
    EXPECT_FALSE(InputOn(edge)) << "still springing back";
    engine_.StepSeconds(0.2);
    EXPECT_TRUE(InputOn(edge));
}

// Folded cover: off the bed it flies back; the hint then only ever shows corners not done.
TEST_F(BedCoverTest, FoldedCoverOffTheBedFliesBackAndHintsSkipFinishedCorners) {
    BedCoverObject& cover = *Scene().cover;
    ASSERT_TRUE(child.Press(cover.Owner()));
    child.MoveBy({0, 1.8f});
    child.Release();
    EXPECT_EQ(Scene().nStep, 1);
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(cover.Owner().Position().x, cover._posOrg.x, 1e-3f);
    EXPECT_NEAR(cover.Owner().Position().y, cover._posOrg.y, 1e-3f);

    // The cover is picked up again from where it flew back to, so this also shows that a missed
    // drop can be repeated.
    ASSERT_NO_FATAL_FAILURE(Spread());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bed_play::Pull(child, Corner(i), bed_play::Outward(i, 3.2f)));
        ASSERT_TRUE(Corner(i).isDone);
    }
    for (int hint = 0; hint < 3; ++hint) {
        // Clearing the field makes the wait below end on a new hint instead of the one already
        // seen.
        Scene().edgeNontouch = nullptr;
        ASSERT_TRUE(child.WaitUntil([this] { return static_cast<bool>(Scene().edgeNontouch); }));
        EXPECT_EQ(Scene().edgeNontouch.Get(), &Corner(3));
    }
}

}  // namespace
}  // namespace lumeko::testing
