/*
 * Plays the pot scene as a child would: pressing, dragging and letting go on a stepped engine,
 * then checking what the scene, plants, seeds, pots and can have become. The cases follow the
 * scene's states in order: dead plants go into the bin (RemoveFlower), seeds into the pots
 * (PlantFlower), water onto them (PourWater), and the last case ends on CatchBug. A scene test
 * opens the scene first, and later steps are reached through fixture helpers, since each state
 * depends on what the one before left behind. Times and frame counts sit just below or just above
 * a limit, so a changed duration or comparison shows up here.
 */
#include <cmath>
#include <stdexcept>

#include "engine/skeleton/skeleton_renderer.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

TEST(PotPlantStretch, OnlyTheRiseOfTheFingerCountsAtAThirdOfItsDistance) {
    struct Case {
        float press, pointer, stretch;
    };
    // Press and pointer are heights, and the stretch is their difference times 0.3, cut off at
    // zero: from -1 to 1 the finger rises 2, which gives 0.6.
    const Case cases[] = {
        {0, -2, 0},       // downward: never shrinks
        {1, 1, 0},        // sideways
        {0, 1, 0.3f},     // a rise of 1
        {-1, 1, 0.6f},    // a rise of 2
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PotPlant::Stretch(c.press, c.pointer), c.stretch, 1e-6f) << c.press << " -> " << c.pointer;
}

using PotSceneTest = PotTest;

// Where a can sprays onto no pot.
constexpr engine::Vec3 kAwayFromPots{-4.5f, 3.0f, 0};

TEST_F(PotSceneTest, OpensWithTheBinUpAndTheDeadPlantsTouchable) {
    OpenPot();
    EXPECT_EQ(Pot()->_state, State::RemoveFlower);
    EXPECT_TRUE(Pot()->_trashBinShowed);
    EXPECT_NEAR(Pot()->objectTrashBin->Position().y, -2.2f, 1e-3f);
    EXPECT_TRUE(ChildPlayer::CanTouch(DeadPlant(0).Owner()));
    EXPECT_TRUE(Pot()->nonTouchSequence.IsActive()) << "the hint is armed";
}

TEST_F(PotSceneTest, DraggingDownOrSidewaysNeverStretchesNorMovesThePlant) {
    OpenPot();
    PotPlant& plant = DeadPlant(0);
    const engine::Vec3 home = plant.Owner().Position();
    ASSERT_TRUE(child.Press(plant.Owner()));
    ASSERT_TRUE(child.MoveBy({1.5f, -1.0f}));
    EXPECT_FLOAT_EQ(plant.Owner().LocalScale().y, 1);
    EXPECT_NEAR((plant.Owner().Position() - home).Length(), 0, 1e-5f) << "it does not follow the finger";
    EXPECT_TRUE(EffectAlive(PotPlant::kPullSound));
    child.Release();
    EXPECT_FALSE(plant._isPicked);
    EXPECT_FALSE(EffectAlive(PotPlant::kPullSound));
}

// A stretch below the limit must leave no trace: scale, parent, touchability, the list of dead
// plants and the removed count are each checked after the release.
TEST_F(PotSceneTest, AStretchJustUnderHalfKeepsThePlantInItsPotAndItSpringsBack) {
    OpenPot();
    PotPlant& plant = DeadPlant(0);
    ASSERT_TRUE(child.Press(plant.Owner()));
    // Dividing the wanted stretch by the stretch per unit gives the finger's rise: at 0.3 per
    // unit, 0.49 needs about 1.63. The scale is 1 plus the stretch, hence 1.49 below.
    ASSERT_TRUE(child.MoveBy({0, 0.49f / PotPlant::kStretchPerUnit}, 0.05f));
    EXPECT_NEAR(plant.Owner().LocalScale().y, 1.49f, 1e-3f);
    EXPECT_FALSE(plant._isPicked);
    child.Release();
    engine_.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(plant.Owner().LocalScale().y, 1) << "squashed back";
    EXPECT_EQ(plant.Owner().Parent(), &PotAt(0).Owner()) << "still in its pot";
    EXPECT_TRUE(ChildPlayer::CanTouch(plant.Owner()));
    EXPECT_EQ(Pot()->listObjectFlower.size(), 2u);
    EXPECT_EQ(Pot()->_plantRemoved, 0);
}

TEST_F(PotSceneTest, AStretchOfHalfPullsThePlantOutAndItThenFollowsTheFinger) {
    OpenPot();
    PotPlant& plant = DeadPlant(1);
    ASSERT_TRUE(child.Press(plant.Owner()));
    // The extra 0.01 keeps float rounding from leaving the stretch a hair under the limit: at 0.3
    // per unit the rise is about 1.68 and the stretch about 0.503.
    ASSERT_TRUE(child.MoveBy({0, 0.5f / PotPlant::kStretchPerUnit + 0.01f}, 0.05f));
    EXPECT_TRUE(plant._isPicked);
    EXPECT_EQ(plant.Owner().Parent(), nullptr);
    EXPECT_FALSE(EffectAlive(PotPlant::kPullSound));
    EXPECT_TRUE(EffectAlive("living_2_dead_plant_out"));
    // Read after the pull, so that the stretching and the change of parent don't count as
    // following the finger.
    const engine::Vec3 before = plant.Owner().Position();
    ASSERT_TRUE(child.MoveBy({-2, 0}));
    EXPECT_NEAR(plant.Owner().Position().x, before.x - 2, 0.05f);
    child.Release();
    EXPECT_TRUE(plant._isThrown) << "thrown wherever it is let go";
    EXPECT_EQ(plant.Owner().Parent(), Pot()->objectTrashBin.Get());
    // The list loses the plant as soon as it is thrown, while _plantRemoved goes up when it lands,
    // so the two disagree during the flight.
    EXPECT_EQ(Pot()->listObjectFlower.size(), 1u);
}

TEST_F(PotSceneTest, APulledPlantTouchingTheBinIsThrownAtOnceAndOnlyOnce) {
    OpenPot();
    PotPlant& plant = DeadPlant(1);
    ASSERT_TRUE(child.Press(plant.Owner()));
    ASSERT_TRUE(child.MoveBy({0, 2.0f}));
    ASSERT_TRUE(plant._isPicked);
    // The result is not asserted as in the other moves, because the throw is expected to end the
    // press on the way.
    child.MoveTo(Pot()->objectTrashBin->Position().XY() + engine::Vec2{0, 1.0f});
    EXPECT_TRUE(plant._isThrown) << "thrown while still held";
    EXPECT_FALSE(child.Holding()) << "its input is off, so the press is dropped";
    child.Release();
    // The release and this direct call are two more chances to throw the same plant. A second
    // landing would raise the count to 2, which would end the step with a dead plant still in its
    // pot.
    plant.ThrowFlower();
    engine_.StepSeconds(2);
    EXPECT_EQ(Pot()->_plantRemoved, 1) << "landed once";
    EXPECT_EQ(Pot()->_state, State::RemoveFlower);
}

TEST_F(PotSceneTest, APlantNotPulledOutIsNeverThrown) {
    OpenPot();
    PotPlant& plant = DeadPlant(0);
    // Called without a press, so _isPicked is still false. That flag is the condition for a throw,
    // and the call must change nothing.
    plant.ThrowFlower();
    EXPECT_FALSE(plant._isThrown);
    EXPECT_TRUE(ChildPlayer::CanTouch(plant.Owner()));
    EXPECT_EQ(Pot()->listObjectFlower.size(), 2u);
}

TEST_F(PotSceneTest, WithBothPlantsThrownTheBinSinksAndTheSeedBarComesASecondLater) {
    OpenPot();
    ASSERT_TRUE(PullAndDrop(0));
    ASSERT_TRUE(PullAndDrop(1));
    engine::Object& bin = *Pot()->objectTrashBin;
    const float up = bin.Position().y;
    ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_plantRemoved == 2; }));
    // The sink takes 0.5 s and the state changes 1 s after it, about 1.5 s from the second
    // landing. The steps add up to 0.55, 1.45 and 1.55 s, so the last two checks stand on either
    // side of that moment.
    engine_.StepSeconds(0.55);
    EXPECT_NEAR(bin.Position().y, up - 6.2f, 1e-3f) << "sunk in 0.5 s";
    engine_.StepSeconds(0.9);
    EXPECT_EQ(Pot()->_state, State::RemoveFlower);
    engine_.StepSeconds(0.1);
    EXPECT_EQ(Pot()->_state, State::PlantFlower);
    EXPECT_LT(Pot()->inoutStickerbar->Owner().Position().x, 13) << "the bar is coming in";
}

TEST_F(PotSceneTest, OneKindGoesIntoBothPotsAndTheSecondPlantingStartsTheWateringAtOnce) {
    OpenPot();
    ReachPlantFlower();
    // The first argument is the kind of seed, the second the pot.
    ASSERT_TRUE(PlantInto(1, 0));
    EXPECT_EQ(PotAt(0).plant, 1);
    EXPECT_EQ(Pot()->_state, State::PlantFlower);
    // The second planting uses the same seed, so it has to be back and taking input before it can
    // be pressed again.
    ASSERT_TRUE(child.WaitForInput(Seed(1).Owner())) << "the seed went back to the bar and is usable again";
    ASSERT_TRUE(PlantInto(1, 1));
    EXPECT_EQ(PotAt(1).plant, 1);
    EXPECT_EQ(Pot()->_state, State::PourWater);
    // The state doesn't wait for the seed's animation after the last planting, so code that runs
    // on entering PourWater can still meet a seed in mid-animation.
    auto* seed = Seed(1).Owner().GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(seed->CurrentAnimationName(), "plant") << "its planting still plays";
    EXPECT_EQ(PotAt(1).animationSeed->Data().name, "pot_grow_tulip");
}

TEST_F(PotSceneTest, ASeedDroppedAwayOrOnAPlantedPotFliesBackAndAllSeedsAreUsableAgain) {
    OpenPot();
    ReachPlantFlower();
    PlantSeed& seed = Seed(2);
    const engine::Vec3 home = seed.Owner().Position();
    ASSERT_TRUE(child.Press(seed.Owner()));
    ASSERT_TRUE(child.MoveBy({0, -1.5f}));
    child.Release();
    // One seed in flight locks the others too, so no second seed can be picked up until it is
    // home.
    EXPECT_FALSE(ChildPlayer::CanTouch(Seed(0).Owner())) << "all seeds wait while it flies";
    engine_.StepSeconds(0.5);
    EXPECT_NEAR((seed.Owner().Position() - home).Length(), 0, 1e-3f);
    for (int kind = 0; kind < 3; ++kind) EXPECT_TRUE(ChildPlayer::CanTouch(Seed(kind).Owner())) << kind;

    ASSERT_TRUE(PlantInto(0, 0));
    ASSERT_TRUE(child.WaitForInput(Seed(2).Owner()));
    // True here means that the drop was carried out, not that the pot took the seed: the pot still
    // holds kind 0 afterwards.
    ASSERT_TRUE(PlantInto(2, 0));
    EXPECT_EQ(PotAt(0).plant, 0) << "a planted pot keeps its kind";
    engine_.StepSeconds(0.5);
    EXPECT_NEAR((seed.Owner().Position() - home).Length(), 0, 1e-3f);
    EXPECT_TRUE(ChildPlayer::CanTouch(Seed(2).Owner()));
}

// Grown means strictly more than pourTime. Quarter seconds are exact in floating point, so two
// pours give exactly 0.5 and must not be enough, while the third goes past it.
TEST_F(PotSceneTest, APotWateredForExactlyItsPourTimeIsNotYetGrown) {
    OpenPot();
    ::Pot& pot = PotAt(0);
    pot.Plant(0);
    pot.pourTime = 0.5f;
    for (int frame = 0; frame < 2; ++frame) {
        // Pour adds the time of the current frame, so each call follows a step of its own.
        engine_.Step(1, 0.25f);
        pot.Pour();
    }
    EXPECT_FLOAT_EQ(pot._plantPour, 0.5f);
    EXPECT_FALSE(pot.isPourDone());
    EXPECT_TRUE(pot.animationSeed->Owner().ActiveSelf()) << "the plant shows from the first watering";
    engine_.Step(1, 0.25f);
    pot.Pour();
    EXPECT_TRUE(pot.isPourDone());
    EXPECT_TRUE(pot.particleWaterDone->ActiveSelf());
}

TEST_F(PotSceneTest, TheCanWatersOnlyThePotItsWaterHitsAndSwitchesAtTheFirstHit) {
    OpenPot();
    ReachPourWater();
    Pourer& can = Can();
    // Moved away before the press, because the can sprays as soon as it is held and would
    // otherwise water a pot during the sound checks.
    can.Owner().SetPosition(kAwayFromPots);
    ASSERT_TRUE(child.Press(can.Owner()));
    EXPECT_NEAR(can.Owner().LocalEuler().z, Pourer::kTiltDegrees, 1e-3f);
    EXPECT_FLOAT_EQ(can.particle->rateOverTime, Pourer::kSprayRate);
    child.Hold(60);
    EXPECT_TRUE(EffectAlive(Pourer::kWaterSound));
    EXPECT_EQ(Norvu::Module::Sound::SoundManager::Instance().EffectOverlapCount(Pourer::kWaterSound), 1)
        << "played every frame, the water keeps one copy alive, not one a frame";
    EXPECT_FLOAT_EQ(PotAt(0)._plantPour + PotAt(1)._plantPour, 0) << "away from the pots nothing is watered";

    ASSERT_TRUE(child.MoveTo(CanOver(0)));
    ASSERT_TRUE(child.WaitUntil([this] { return PotAt(0)._plantPour > 0.5f; }));
    EXPECT_FLOAT_EQ(PotAt(1)._plantPour, 0);
    ASSERT_TRUE(child.MoveTo(CanOver(1), 0.5f));
    ASSERT_TRUE(child.WaitUntil([this] { return Can()._pot.Get() == &PotAt(1); }));
    // Read after the switch, since the first pot may go on gaining water while the can travels.
    // From here on it must stand still.
    const float first = PotAt(0)._plantPour;
    child.Hold(30);
    EXPECT_GT(PotAt(1)._plantPour, 0);
    EXPECT_FLOAT_EQ(PotAt(0)._plantPour, first) << "the other pot stopped at the switch";
    child.Release();
    EXPECT_NEAR(can.Owner().LocalEuler().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(can.particle->rateOverTime, 0);
}

// Watering needs both a held can and a fresh mark. The release takes away the first and leaves the
// second, so the short holds, which together stay within 0.3 s, can tell the two apart.
TEST_F(PotSceneTest, LettingGoStopsWateringAtOnceAndAPressWithinTheMarkResumesIt) {
    OpenPot();
    ReachPourWater();
    Pourer& can = Can();
    can.Owner().SetPosition(kAwayFromPots);
    // With the can away from the pots no real hit renews the mark, so its 0.3 s run from this call
    // alone.
    can.SetPot(PotAt(1).Owner());  // as if water had just hit it
    ASSERT_TRUE(can.isOver);
    ASSERT_TRUE(child.Press(can.Owner()));
    child.Hold(3);
    EXPECT_GT(PotAt(1)._plantPour, 0);
    child.Release();
    const float held = PotAt(1)._plantPour;
    child.Hold(3);
    EXPECT_TRUE(can.isOver) << "the mark is still on";
    EXPECT_FLOAT_EQ(PotAt(1)._plantPour, held) << "but a can let go waters nothing";
    ASSERT_TRUE(child.Press(can.Owner()));
    child.Hold(3);
    EXPECT_GT(PotAt(1)._plantPour, held) << "pressed again within 0.3 s, no new hit needed";
    child.Hold(20);
    EXPECT_FALSE(can.isOver) << "0.3 s after the last hit";
    const float after = PotAt(1)._plantPour;
    child.Hold(10);
    EXPECT_FLOAT_EQ(PotAt(1)._plantPour, after);
    child.Release();
}

// The mark and the pot are separate fields, so the can has to cope with isOver being set while
// _pot is null.
TEST_F(PotSceneTest, AMarkWithoutAHitPotWatersNothing) {
    OpenPot();
    ReachPourWater();
    Pourer& can = Can();
    can._pot = nullptr;
    can.isOver = true;  // a stray mark, as a contact of the can itself would leave
    ASSERT_TRUE(child.Press(can.Owner()));
    child.Hold(10);
    child.Release();
    EXPECT_FLOAT_EQ(PotAt(0)._plantPour + PotAt(1)._plantPour, 0);
}

// The check for the end of the step runs from the watering itself and not every frame. Watering a
// grown pot adds nothing but must still ask, or the scene would stay in PourWater when the other
// pot is already done.
TEST_F(PotSceneTest, TheStepEndsOnAFrameThatStillWatersAGrownPotOnceBothAreGrown) {
    OpenPot();
    ReachPourWater(2, 0);
    ASSERT_TRUE(WaterUntilGrown(0));
    ASSERT_TRUE(child.Press(Can().Owner()));
    ASSERT_TRUE(child.MoveTo(CanOver(0)));
    const float grown = PotAt(0)._plantPour;
    child.Hold(30);
    EXPECT_FLOAT_EQ(PotAt(0)._plantPour, grown) << "a grown pot takes no more water";
    EXPECT_EQ(Pot()->_state, State::PourWater) << "one pot is not grown yet";
    child.Release();
    // Set directly to finish the second pot without pouring on it, which leaves the end of the
    // step unasked until the can is pressed again.
    PotAt(1)._pourDone = true;
    child.Hold(10);
    EXPECT_EQ(Pot()->_state, State::PourWater) << "nothing waters, nothing asks";
    ASSERT_TRUE(child.Press(Can().Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_state == State::CatchBug; }));
    child.Release();
}

}  // namespace
}  // namespace lumeko::testing
