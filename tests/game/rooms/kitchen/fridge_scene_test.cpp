/*
 * Plays the kitchen fridge by simulated touch and checks its rules step by step: rotten foods into
 * the bin, the cleanser, the stains, the racks, then the food from the tray. A test opens the
 * scene, uses helpers such as ThrowAll and PumpCleanser to finish the steps before the one it
 * studies, in that order, and then advances the engine. Many waits are built from the scene's own
 * constants, to look just before and just after an event. Layout faults are checked through
 * captured log lines.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/input_feed.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"

namespace lumeko::testing {
namespace {

class FridgeSceneTest : public FridgeTest {
protected:
    /// Carries a rotten food onto the bin quickly and lets go.
    bool ThrowFast(FridgeObject& food) {
        if (!child.Press(food.Owner()))
            return false;
        const bool moved = child.MoveTo(Scene()->transformTrashBin->Position().XY(), 0.6f);
        child.HoldSteps();
        child.Release();
        return moved;
    }
    /// The rotten foods, other than `except`, that the idle hint is pulsing now.
    int Pulsing(const FridgeObject* except = nullptr) {
        // An x scale above 1.01 counts as a pulse, so a food at a plain scale of 1 is not counted.
        // Null entries in the list are skipped.
        int n = 0;
        for (const auto& food : Scene()->listRottenFood)
            if (food && food.Get() != except && food->Owner().LocalScale().x > 1.01f)
                ++n;
        return n;
    }
};

TEST_F(FridgeSceneTest, TheShippedLayoutHoldsEveryCountTheStepsNeed) {
    LogCapture log;
    Open();
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("FridgeScene:"), std::string::npos) << line;
    FridgeScene& scene = *Scene();
    EXPECT_TRUE(CheckFridgeScene(scene, &Bin()).empty());
    ASSERT_EQ(scene.listRottenFood.size(), 8u);
    EXPECT_EQ(Bin().SlotCount(), 8);
    EXPECT_GE(Stains().size(), 10u);
    // The first eight inputs must be those of the rotten foods, in the same order; the case
    // "rotten inputs not listed" below breaks this rule.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(scene.inputs[i].Get(), scene.listRottenFood[i]->userInput.Get()) << i;
    EXPECT_TRUE(InputOn(scene.cleanser->Owner())) << "no step switches the bottle on";
    EXPECT_FALSE(InputOn(scene.cloth->Owner()));
    for (const auto& rack : scene.listShelf)
        EXPECT_NE(FridgeShelf::Tilt(rack->Owner()), 0);
}

// Each shortfall is named in the log, and the fridge can still be played to its finish.
TEST_F(FridgeSceneTest, AShortfallInTheLayoutIsALogLineAndTheFridgeStillPlaysToItsEnd) {
    using fridge_layout::Layout;
    // breakIt is a plain function pointer, so each lambda must capture nothing. It gets the layout
    // to spoil, and line is a part of the log text expected for it.
    struct Case {
        const char* what;
        void (*breakIt)(Layout&);
        const char* line;
    };
    const Case cases[] = {
        {"a slot short", [](Layout& l) { l.binSlots.pop_back(); },
         "the bin's listPosition has 7 slots for 8"},
        {"nine stains", [](Layout& l) { l.stains.resize(9); }, "the scene has 9 stains; the cloth needs 10"},
        {"no stains", [](Layout& l) { l.stains.clear(); }, "the scene has 0 stains"},
        {"rotten inputs not listed", [](Layout& l) { l.rottenInputsListed = false; },
         "its first ones must be the rotten foods' inputs"},
        {"cleanser off", [](Layout& l) { l.cleanserInputOn = false; }, "the cleanser's input must be on"},
        {"a level rack", [](Layout& l) { l.racks[1].tilt = 0; }, "listShelf entry 1 starts level"},
        {"two left guides", [](Layout& l) { l.guides.erase(l.guides.begin()); },
         "listFoodGuide has 2 left guides for 9 left-shelf foods"},
        {"one right guide", [](Layout& l) { l.guides.pop_back(); },
         "listFoodGuide has 1 right guides for 2 right-shelf foods"},
    };
    // Each case spoils a fresh default layout, so faults do not add up, and it waits for the hub
    // at the end so that the next case opens after the fridge has been left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout = fridge_layout::Default();
        c.breakIt(layout);
        LogCapture log;
        OpenVariant(layout);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(PlayToFinish());
        ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FridgeScene::kHubScene; }));
    }
}

TEST_F(FridgeSceneTest, AStepOutsideTheEnumerationIsAnOutOfRangeErrorNamedState) {
    Open();
    try {
        // The error must leave the current step as it was, so a refused value cannot strand the
        // fridge between two steps.
        Scene()->SetState(static_cast<State>(6));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "state");
    }
    EXPECT_EQ(Now(), State::FridgeObject);
}

TEST_F(FridgeSceneTest, ARottenFoodDroppedAwayFromTheBinFliesBackAndCanBeTakenAgain) {
    Open();
    FridgeObject& food = *Scene()->listRottenFood.front();
    const engine::Vec3 place = food.Owner().Position();
    ASSERT_TRUE(child.Drag(food.Owner(), {place.XY() + engine::Vec2{1.5f, -1.0f}}));
    EXPECT_FALSE(InputOn(food.Owner())) << "off while it flies back";
    // The wait is the return time plus 40 percent and 0.05 s, so the position and the input are
    // read after the flight has ended and not during it.
    engine_.StepSeconds(FridgeObject::kReturnSeconds * 1.4 + 0.05);
    EXPECT_NEAR(food.Owner().Position().x, place.x, 1e-3);
    EXPECT_NEAR(food.Owner().Position().y, place.y, 1e-3);
    EXPECT_TRUE(InputOn(food.Owner()));
    EXPECT_EQ(Scene()->listRottenFood.size(), 8u);
    EXPECT_EQ(food._meshRenderer->SortingOrder(), food._sortingOrder);
}

// Two foods thrown one right after the other take slots 0 and 1 in throw order; the step ends
// on the last food's landing, after the bin's squash, not when it is let go.
TEST_F(FridgeSceneTest, TheBinFillsItsSlotsInThrowOrderAndTheStepEndsAfterTheLastLanding) {
    Open();
    // auto makes a copy here, so foods[k] keeps naming the same food whatever happens to the
    // scene's own list during the throws.
    const auto foods = Scene()->listRottenFood;
    ASSERT_TRUE(ThrowFast(*foods[0]));
    ASSERT_TRUE(ThrowFast(*foods[1]));
    // The second food is done as soon as it is let go, while even the first has not yet been
    // parented to the bin: done means accepted, not landed.
    EXPECT_TRUE(foods[1]->isDone);
    EXPECT_NE(foods[0]->Owner().Parent(), Scene()->transformTrashBin.Get())
        << "the first is still on its way";
    engine_.StepSeconds(1.5);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(foods[k]->Owner().Parent(), Scene()->transformTrashBin.Get());
        const engine::Vec3 slot = Bin().listPosition[static_cast<size_t>(k)]->Position();
        EXPECT_NEAR(foods[k]->Owner().Position().x, slot.x, 1e-3) << k;
        EXPECT_NEAR(foods[k]->Owner().Position().y, slot.y, 1e-3) << k;
        EXPECT_NEAR(foods[k]->Owner().LocalScale().x, FridgeBin::kLandedScale, 1e-3);
    }
    for (size_t k = 2; k < 7; ++k)
        ASSERT_TRUE(Throw(*foods[k]));
    ASSERT_TRUE(ThrowFast(*foods[7]));
    EXPECT_EQ(Now(), State::FridgeObject);
    // Two hops and 0.05 s bring the last food into the bin but not past the squash. Waiting the
    // squash time on top passes its end by that same 0.05 s.
    engine_.StepSeconds(2 * FridgeBin::kHopSeconds + 0.05);
    EXPECT_EQ(Now(), State::FridgeObject) << "the bin is still squashing";
    engine_.StepSeconds(FridgeBin::kSquashSeconds);
    EXPECT_EQ(Now(), State::Cleanser);
}

// A food landing in the bin arms the hint while the child holds another: silent until let go.
TEST_F(FridgeSceneTest, HoldingARottenFoodKeepsTheIdleHintSilentUntilItIsLetGo) {
    Open();
    const auto foods = Scene()->listRottenFood;
    ASSERT_TRUE(ThrowFast(*foods[0]));
    FridgeObject& held = *foods[1];
    ASSERT_TRUE(child.Press(held.Owner()));
    // At 60 frames a second this holds the food for 420 frames, or 7 s. The held food is left out
    // of the count, as its own scale says nothing about the hint.
    for (int i = 0; i < 7 * 60; ++i) {
        child.Hold(1);
        ASSERT_EQ(Pulsing(&held), 0) << "after " << i << " frames";
    }
    child.Release();
    EXPECT_TRUE(child.WaitUntil([this] { return Pulsing() > 0; })) << "the release arms the hint again";
}

TEST_F(FridgeSceneTest, OnlyAReleaseOnTheBottlePumpsItWetsTheClothAndStartsTheWiping) {
    Open();
    ASSERT_TRUE(ThrowAll());
    FridgeCleanser& bottle = *Scene()->cleanser;
    ASSERT_TRUE(child.Press(bottle.Owner()));
    child.MoveBy({-2.5f, 0});
    child.Release();
    engine_.StepSeconds(2);
    EXPECT_EQ(Now(), State::Cleanser);
    EXPECT_TRUE(InputOn(bottle.Owner())) << "a release away does nothing";

    ASSERT_TRUE(child.Tap(bottle.Owner()));
    EXPECT_FALSE(InputOn(bottle.Owner()));
    const float pump = bottle._animation->CurrentDuration(0);
    ASSERT_GT(pump, FridgeCleanser::kWetAt);
    EXPECT_EQ(bottle._animation->CurrentAnimationName(), "pump");
    auto& cloth = *Scene()->cloth->_animation;
    // The two waits add up to kWetAt - 0.1 and then kWetAt + 0.05, one on each side of the moment
    // the cloth turns wet.
    engine_.StepSeconds(FridgeCleanser::kWetAt - 0.1);
    EXPECT_NE(cloth.CurrentAnimationName(), "idle_02");
    engine_.StepSeconds(0.15);
    EXPECT_EQ(cloth.CurrentAnimationName(), "idle_02");
    // The dirt slot and its attachment share one name, so the slot's name doubles as the expected
    // value. The alpha starts at 0 because the wiped stains raise it later.
    EXPECT_EQ(cloth.Attachment(FridgeCloth::kDirtSlot), FridgeCloth::kDirtSlot);
    EXPECT_EQ(cloth.SlotColor(FridgeCloth::kDirtSlot).a, 0) << "the dirt is on but unseen";
    // Since kWetAt + 0.05 has passed, this brings the clock to pump + kStepDelay - 0.05, just
    // before the change of step, and the next 0.15 carries it 0.1 past.
    engine_.StepSeconds(pump - FridgeCleanser::kWetAt + FridgeCleanser::kStepDelay - 0.1);
    EXPECT_EQ(Now(), State::Cleanser);
    engine_.StepSeconds(0.15);
    EXPECT_EQ(Now(), State::Stain);
    EXPECT_TRUE(child.WaitForInput(Scene()->cloth->Owner()));
    engine_.StepSeconds(1);
    EXPECT_GT(bottle.Owner().Position().x, 6.4f + 0.5f) << "the bottle has slid out of view";
}

// Tapped while it is still sliding in, the bottle still ends out of view.
TEST_F(FridgeSceneTest, TheBottleTappedAsItSlidesInStillLeavesAfterThePump) {
    Open();
    ASSERT_TRUE(ThrowAll());
    engine::Object& bottle = Scene()->cleanser->Owner();
    // Waiting for x below 6.2 catches the bottle on its way in, so the tap comes before that slide
    // has ended.
    ASSERT_TRUE(child.WaitUntil([&] { return bottle.Position().x < 6.2f; }));
    ASSERT_TRUE(child.Tap(bottle, 1));
    ASSERT_TRUE(WaitFor(State::Stain));
    engine_.StepSeconds(1.5);
    EXPECT_GT(bottle.Position().x, 6.4f + 0.5f);
}

// Skip from any step hands the hub index 5 as a finished activity; the scene writes no flag.
// A food shows its handling: the squeeze when it comes out, the rest pose after it flies back
// (masked by the tray again), and the settle bounce when placed, replayed by the foods placed earlier.
TEST_F(FridgeSceneTest, AFoodSqueezesWhenPulledOutRestsAfterItsFlightBackAndBouncesWhenPlaced) {
    Open();
    // The && chain runs the steps in order and stops at the first that fails; the racks have to be
    // level before the tray's food can be handled.
    ASSERT_TRUE(ThrowAll() && PumpCleanser() && WipeStains() && WaitFor(State::Shelf) && LevelAll());
    FridgeFood* food = nullptr;
    // The condition also stores what it finds: food is set by the call that ends the wait, so
    // there is no second search that could return a different food.
    ASSERT_TRUE(child.WaitUntil([&] { return (food = ReachableFood()) != nullptr; }));
    ASSERT_NE(food->skeletonAnimation, nullptr) << "a food is drawn as a skeleton";
    auto* mesh = food->Owner().GetComponent<engine::SkeletonRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMaskInteraction(), engine::MaskInteraction::VisibleInsideMask);

    ASSERT_TRUE(child.PressAt(ChildPlayer::GrabPoint(food->Owner())));
    ASSERT_TRUE(child.MoveBy({-1.0f, 0}));
    child.HoldSteps();
    ASSERT_TRUE(food->IsMoving());
    EXPECT_EQ(food->skeletonAnimation->CurrentAnimationName(), "touch");
    EXPECT_EQ(mesh->GetMaskInteraction(), engine::MaskInteraction::None);

    child.Release();
    ASSERT_TRUE(Scene()->listFoodSet.empty()) << "let go beside the tray, it is not placed";
    EXPECT_EQ(food->skeletonAnimation->CurrentAnimationName(), "idle");
    ASSERT_TRUE(child.WaitUntil([&] { return !food->ReturnSequence().IsActive(); }));
    EXPECT_EQ(food->skeletonAnimation->CurrentAnimationName(), "idle");
    EXPECT_EQ(mesh->GetMaskInteraction(), engine::MaskInteraction::VisibleInsideMask);

    ASSERT_TRUE(StockOne());
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->listFoodSet.size() == 1; }));
    const engine::Ref<FridgeFood> first = Scene()->listFoodSet.front();
    EXPECT_EQ(first->skeletonAnimation->CurrentAnimationName(), "release");
    engine_.StepSeconds(1.0);
    // The track has been running for about a second by now. Stocking a second food takes more
    // time, so a lower value afterwards shows that the animation was started again.
    const float settled = first->skeletonAnimation->TrackTime(0);
    ASSERT_TRUE(StockOne());
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->listFoodSet.size() == 2; }));
    for (const auto& placed : Scene()->listFoodSet)
        EXPECT_EQ(placed->skeletonAnimation->CurrentAnimationName(), "release");
    EXPECT_LT(first->skeletonAnimation->TrackTime(0), settled) << "the earlier food bounces again";
}

TEST_F(FridgeSceneTest, SkipFromAnyStepHandsOverIndexFiveAsFinished) {
    engine::FeedUiFromInput(*engine_);
    // steps is the number of steps finished before Skip: 0 skips with the rotten foods still in
    // place, 4 with the racks level and the tray's food still to stock.
    for (int steps = 0; steps < 5; ++steps) {
        SCOPED_TRACE(steps);
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        // These values are static and outlive a change of scene; without the reset, the result of
        // the pass before could satisfy the checks below.
        DataMNG::ResetHandOverValues();
        Open();
        if (steps > 0)
            ASSERT_TRUE(ThrowAll());
        if (steps > 1)
            ASSERT_TRUE(PumpCleanser());
        if (steps > 2)
            ASSERT_TRUE(WipeStains() && WaitFor(State::Shelf));
        if (steps > 3)
            ASSERT_TRUE(LevelAll());
        ASSERT_TRUE(child.TapUi(*engine_->Find("SkipButton")));
        ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FridgeScene::kHubScene; }));
        EXPECT_EQ(DataMNG::STAGE_FROM, FridgeScene::kSceneIndex);
        EXPECT_TRUE(DataMNG::STAGE_CLEAR);
        EXPECT_FALSE(DataMNG::Instance().isCleanFridge);
    }
}

}  // namespace
}  // namespace lumeko::testing
