/*
 * Plays the pot scene's bug step with the tongs, then checks the ways out of the pot and sun
 * scenes. A catch needs the tongs pressed and their tip newly touching a bug; a release over the
 * jar sends the bug hopping into the next slot, and the sixth ends the step. Leaving passes the
 * planted kinds to the sun scene through DataMNG::tempPot, while STAGE_CLEAR and STAGE_FROM record
 * how the scene ended. These are static or shared, so tests set them to a wrong value first where
 * an old one could pass.
 */
#include <algorithm>
#include <stdexcept>

#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/input_feed.h"
#include "tests/game/rooms/living/guide_hand_checks.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

using PotBugsTest = PotTest;

// The bug must carry a skeleton renderer; the pointer is not checked.
int MeshOrder(const engine::Object& bug) { return bug.GetComponent<engine::SkeletonRenderer>()->SortingOrder(); }

TEST_F(PotBugsTest, SixBugsComeOutThreeFacingEachWay) {
    OpenPot();
    ReachCatchBug();
    int left = 0, right = 0;
    for (const auto& bug : Pot()->listBug) {
        ASSERT_TRUE(bug);
        EXPECT_EQ(bug->Parent(), nullptr);
        EXPECT_FLOAT_EQ(std::abs(bug->LocalScale().x), 1);
        (bug->LocalScale().x < 0 ? left : right) += 1;
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
    EXPECT_EQ(Tongs().Owner().Parent(), nullptr) << "the tongs left the guide hand";
}

TEST_F(PotBugsTest, TheGuideHandShowsWholeAtTheTongsAndLeavesAtTheirFirstPress) {
    OpenPot();
    ReachCatchBug();
    engine::Object& hand = *Pot()->tamiHand;
    EXPECT_TRUE(HandInView(*engine_, hand));
    EXPECT_LT((Fingertip(hand) - ChildPlayer::GrabPoint(Tongs().Owner())).Length(), 0.01f);
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    child.Release();
    // The exit is quick: 0.35 s after the press none of the hand may show.
    engine_.StepSeconds(0.35);
    EXPECT_TRUE(HandOutOfView(*engine_, hand));
}

TEST_F(PotBugsTest, EachBugLandsInTheNextSlotWithItsFacingAndTheSixthEndsTheStep) {
    OpenPot();
    ReachCatchBug();
    const int orders[] = {3, 3, 4, 4, 5, 5};
    // The list is taken once before the first catch, because caught bugs move to the jar and would
    // change an order by height.
    const std::vector<engine::Object*> bugs = BugsHighestFirst();
    for (int n = 0; n < PotScene::kBugCount; ++n) {
        engine::Object& bug = *bugs[static_cast<size_t>(n)];
        // Kept before the catch, since the bug changes its parent twice, to the tip and then to
        // the jar, and its facing must survive both.
        const float facing = bug.LocalScale().x;
        ASSERT_TRUE(CatchAndCarry(bug)) << "bug " << n;
        EXPECT_EQ(Tip().layerOver, PotScene::kJarLayer);
        // A start value below any height the bug can have here, so the first sample replaces it.
        float highest = -100;
        child.Release();
        // The hop is followed step by step for 60 steps, because its peak lies between release and
        // landing and the end position alone would miss it. Sampling once per step can fall just
        // beside the peak, hence the tolerance of 0.02.
        for (int f = 0; f < 60; ++f) {
            highest = std::max(highest, bug.Position().y);
            engine_.Step();
        }
        EXPECT_NEAR(highest, PotPincetteFront::kHopHeight, 0.02f) << "the hop rises through world height 1";
        engine::Object& slot = *Tip().listBugPosition[static_cast<size_t>(n)];
        EXPECT_NEAR((bug.Position() - slot.Position()).Length(), 0, 0.05f) << "bug " << n;
        EXPECT_EQ(bug.Parent(), Pot()->objectJar.Get());
        // Bugs share an order in pairs: the first two get 3, the next two 4 and the last two 5, so
        // later pairs are drawn in front.
        EXPECT_EQ(MeshOrder(bug), orders[n]);
        EXPECT_FLOAT_EQ(bug.LocalScale().x, facing < 0 ? -1 : 1);
        // The bug shows only inside the jar's mask from now on.
        EXPECT_EQ(bug.GetComponent<engine::SkeletonRenderer>()->GetMaskInteraction(),
                  engine::MaskInteraction::VisibleInsideMask);
        EXPECT_EQ(Tip().layerOver, PotScene::kBugLayer);
        EXPECT_TRUE(Tongs().objectOpen->ActiveSelf());
    }
    EXPECT_EQ(Pot()->_state, State::Finish);
    EXPECT_FALSE(ChildPlayer::CanTouch(Tongs().Owner()));
}

// A release counts only over the jar. Elsewhere the bug stays under the tip, the tongs stay closed
// and _bugCount stays at 0, so no slot is used.
TEST_F(PotBugsTest, LettingGoAwayFromTheJarKeepsTheBugInTheClosedTongs) {
    OpenPot();
    ReachCatchBug();
    engine::Object& bug = *Pot()->listBug[0];
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    ASSERT_TRUE(CarryTipTo(bug.Position().XY() + engine::Vec2{0, 0.3f}));
    ASSERT_EQ(Tip().objectBug.Get(), &bug);
    EXPECT_TRUE(EffectAlive("living_2_bugs_scream"));
    child.Release();
    engine_.StepSeconds(0.5);
    EXPECT_EQ(Tip().objectBug.Get(), &bug);
    EXPECT_EQ(bug.Parent(), &Tip().Owner());
    EXPECT_TRUE(Tongs().objectClose->ActiveSelf());
    EXPECT_EQ(Tongs()._bugCount, 0);
    EXPECT_NEAR(Pot()->objectJar->Position().y, -1.4f, 1e-3f) << "the jar came up at the first catch";
}

// Touching a bug with the tongs not held only sets isOver. That mark blocks a catch until the tip
// has left the bug, so pressing the tongs on top of it takes nothing.
TEST_F(PotBugsTest, ABugTheTipRestsOnWhenPressedIsTakenOnlyAfterTheTipLeftItAndTouchedItAgain) {
    OpenPot();
    ReachCatchBug();
    engine::Object& bug = *Pot()->listBug[0];
    // The tip comes to rest on the bug while nobody holds the tongs.
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    child.Release();
    // The tongs are moved by the gap between the target and the tip, not to the target itself.
    // With the tip at (0, -1) and the target at (1, 0.3), they move by (1, 1.3) and the tip lands
    // on the target.
    Tongs().Owner().SetPosition(Tongs().Owner().Position() + engine::Vec3(bug.Position().XY() + engine::Vec2{0, 0.3f} -
                                                                        Tip().Owner().Position().XY()));
    // The overlap is noticed only as the engine steps, so it needs this before isOver is read.
    child.HoldSteps();
    ASSERT_TRUE(Tip().isOver);
    ASSERT_EQ(Tip().objectBug.Get(), nullptr);
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    child.HoldSteps();
    EXPECT_EQ(Tip().objectBug.Get(), nullptr) << "still the old mark";
    ASSERT_TRUE(child.MoveBy({0, 1.5f}));
    // Leaving and coming back each need their own steps; without them both moves could fall
    // between two overlap checks and the old mark would stay.
    child.HoldSteps();
    ASSERT_TRUE(child.MoveBy({0, -1.5f}));
    child.HoldSteps();
    EXPECT_EQ(Tip().objectBug.Get(), &bug);
    child.Release();
}

TEST_F(PotBugsTest, TheBugHintUsesTheWateringGuideSound) {
    OpenPot();
    ReachCatchBug();
    ASSERT_TRUE(Pot()->nonTouchSequence.IsActive());
    // Just past 4 s without a touch, when the hint is due.
    engine_.StepSeconds(4.05);
    EXPECT_TRUE(EffectAlive("living_2_water_guide"));
}

TEST_F(PotBugsTest, TheFinishHandsTheKindsOverAndLoadsTheSunFourAndAHalfSecondsLater) {
    OpenPot();
    ReachPourWater(2, 1);
    // Both pots are marked as watered by hand, so Finish can be set directly without playing the
    // watering and the bugs.
    PotAt(0)._pourDone = PotAt(1)._pourDone = true;
    Pot()->SetState(State::Finish);
    EXPECT_EQ(DataMNG::Instance().tempPot, (std::vector<int>{2, 1}));
    // 4.45 s and then 0.1 s more put the checks on both sides of 4.5 s: still in the pot scene
    // before it, loading after it.
    engine_.StepSeconds(4.45);
    EXPECT_EQ(engine_->ActiveSceneName(), PotScene::kSceneName);
    EXPECT_TRUE(Pot()->particleFull->ActiveSelf());
    engine_.StepSeconds(0.1);
    EXPECT_TRUE(CommonOwn::SCENE_LOADING) << "the load of the sun scene has begun";
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kSceneName; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "a chain's earlier scene has no index";
}

TEST_F(PotBugsTest, SkippingHandsOverKindZeroForAnEmptyPotAndLoadsTheSun) {
    OpenPot();
    ReachPlantFlower();
    ASSERT_TRUE(PlantInto(2, 1));
    // Filled with -1 so that values from an earlier run can't pass. Kind 2 was planted in pot 1
    // and pot 0 is empty, so {0, 2} must come out.
    DataMNG::Instance().tempPot = {-1, -1};
    Pot()->SkipScene(PotScene::kNextScene);
    EXPECT_EQ(DataMNG::Instance().tempPot, (std::vector<int>{0, 2}));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kSceneName; }));
}

TEST_F(PotBugsTest, BackFromEitherSceneReturnsToTheHubWithTheActivityNotDone) {
    OpenPot();
    // Set to true first, so the check shows that going back clears it. The sun scene gets the same
    // treatment below.
    DataMNG::STAGE_CLEAR = true;
    Pot()->OnBackButtonPressed(PotScene::kHubScene);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == PotScene::kHubScene; }));
    OpenSun();
    DataMNG::STAGE_CLEAR = true;
    Sun()->OnBackButtonPressed(SunScene::kHubScene);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kHubScene; }));
}

TEST_F(PotBugsTest, TheSkipButtonLeadsToTheSunAndItsOwnSkipButtonToTheHub) {
    // Has to run before the taps below, which are meant for UI buttons and not for scene objects.
    engine::FeedUiFromInput(*engine_);
    OpenPot();
    // The skip button sits in the top right corner, over the UI (so it presses no scene object).
    const engine::Vec2 skip{6.4f - 1.05f, 3.6f - 0.8f};
    EXPECT_FALSE(child.PressAt(skip));
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kSceneName; }));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    // Nothing was planted, so both pots fall back to kind 0.
    EXPECT_EQ(DataMNG::Instance().tempPot, (std::vector<int>{0, 0}));
    // The sun scene is active before it takes touches; the beam's input shows that it is ready for
    // the second skip.
    ASSERT_TRUE(child.WaitForInput(Beam().Owner()));
    child.PressAt(skip);
    child.Release();
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == SunScene::kHubScene; }));
    // Leaving the last scene of the chain records its index, whereas the pot scene before it
    // leaves -1.
    EXPECT_EQ(DataMNG::STAGE_FROM, SunScene::kSceneIndex);
}

// 5 and -1 lie just outside the steps, one at each end, and both must throw.
TEST_F(PotBugsTest, AStateOutsideTheStepsIsRefused) {
    OpenPot();
    EXPECT_THROW(Pot()->SetState(static_cast<State>(5)), std::out_of_range);
    EXPECT_THROW(Pot()->SetState(static_cast<State>(-1)), std::out_of_range);
}

}  // namespace
}  // namespace lumeko::testing
