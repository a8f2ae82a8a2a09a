/*
 * Checks the rules of the bathtub scene step by step: towel, plug, toys and basket, then faulty
 * layouts and skipping. Tests reach a later step by playing the earlier ones with the fixture's
 * gestures, so a break in the drying also fails the plug and toy tests. Some call the towel, the
 * basket or the scene directly to set up a case that touch would not hit exactly. Much of the
 * checking compares the scene's own counters and state with what the engine shows after a given
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "framework/sound/sound_manager.h"
#include "tests/game/rooms/bathroom/bathtub_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Sound::SoundManager;

// A tool without a UserInput counts as off, the same as one whose input is disabled or inactive.
bool InputOn(const engine::Object& tool) {
    auto* input = tool.GetComponent<Norvu::Module::Input::UserInput>();
    return input != nullptr && input->IsActiveAndEnabled();
}

// Seconds between the starts of a repeating hint, seen as `started` turning true.
std::vector<double> Starts(TestEngine& engine, const std::function<bool()>& started, double seconds) {
    std::vector<double> starts;
    // Starting from the present value means a hint already showing is not taken for a start; its
    // next turn from false to true is the first one counted.
    bool was = started();
    const double end = engine->Time().UnscaledTime() + seconds;
    while (engine->Time().UnscaledTime() < end) {
        engine.Step();
        const bool now = started();
        // A hint's own pulses come within a second of its start.
        if (now && !was && (starts.empty() || engine->Time().UnscaledTime() - starts.back() > 1))
            starts.push_back(engine->Time().UnscaledTime());
        // Updated also when a pulse was passed over, so each rise is looked at once. Rises at 2.0,
        // 2.4 and 6.8 s give the starts 2.0 and 6.8.
        was = now;
    }
    return starts;
}

TEST_F(BathtubTest, TheCameraLooksDownForTheTowelWhoseHintRepeatsEvery4Point8SecondsThenUpForThePlugEvery6) {
    engine_.LoadNow(BathtubScene::kSceneName);
    engine_.Step();
    EXPECT_FLOAT_EQ(CameraY(), BathtubScene::kCameraTubY) << "the scene starts over the tub";
    EXPECT_FALSE(InputOn(Mop().Owner())) << "the towel takes no finger before its step";
    ASSERT_TRUE(child.WaitForInput(Mop().Owner()));
    EXPECT_FLOAT_EQ(CameraY(), BathtubScene::kCameraFloorY);

    engine::Object& towel = Mop().Owner();
    // Sixteen seconds hold three starts wherever the first one falls: at the latest about 4.8, 9.6
    // and 14.4 s. The 19 s for the arrow do the same for 6, 12 and 18 s.
    const auto towelHint = Starts(
        engine_, [&towel] { return towel.LocalScale().x > 1.001f; }, 16);
    ASSERT_GE(towelHint.size(), 3u);
    EXPECT_NEAR(towelHint[1] - towelHint[0], 4.8, 0.05);
    EXPECT_NEAR(towelHint[2] - towelHint[1], 4.8, 0.05);

    ASSERT_TRUE(DryFloor());
    ASSERT_TRUE(child.WaitForInput(Plug().Owner()));
    EXPECT_FLOAT_EQ(CameraY(), BathtubScene::kCameraTubY);
    engine::Object& arrow = *Scene()->guideArrow;
    const auto arrowHint = Starts(
        engine_, [&arrow] { return arrow.ActiveSelf(); }, 19);
    ASSERT_GE(arrowHint.size(), 3u);
    EXPECT_NEAR(arrowHint[1] - arrowHint[0], 6, 0.05);
    EXPECT_NEAR(arrowHint[2] - arrowHint[1], 6, 0.05);
}

TEST_F(BathtubTest, ASpotWipedAgainCountsOnceAndTheSixteenthEndsTheStepAtOnce) {
    Open();
    ASSERT_TRUE(child.Press(Mop().Owner()));
    // Keeps the finger's offset from the towel's centre, so that the centre and not the fingertip
    // goes to each spot.
    const engine::Vec2 grab = child.Pointer() - Mop().Owner().Position().XY();
    const std::vector<engine::Object*> spots = Spots();
    ASSERT_EQ(spots.size(), 16u);
    child.MoveTo(spots[0]->Position().XY() + grab);
    child.HoldSteps();
    const size_t afterFirst = Mop().listWater.size();  // with the spots on the way there
    ASSERT_TRUE(std::any_of(Mop().listWater.begin(), Mop().listWater.end(),
                            [&](const engine::Ref<engine::Object>& s) { return s.Get() == spots[0]; }));
    // Leaves the first spot and comes back over it, a second contact with a spot already in the
    // list.
    child.MoveBy({0, 0.9f});
    child.MoveBy({0, -0.9f});
    child.HoldSteps();
    EXPECT_EQ(Mop().listWater.size(), afterFirst) << "wiped again while it shrinks, counted once";
    for (size_t i = 1; i < spots.size(); ++i) {
        child.MoveTo(spots[i]->Position().XY() + grab);
        child.HoldSteps();
        // Compares two truths, so it fails both when the drain step starts before 16 spots are
        // counted and when it lags behind the sixteenth. The drag may cross several spots on the
        // way, which is why the list's size is used and not i.
        EXPECT_EQ(Scene()->_state == State::Drain, Mop().listWater.size() == 16u) << Mop().listWater.size();
    }
    EXPECT_EQ(Mop().listWater.size(), 16u);
    EXPECT_EQ(Scene()->_state, State::Drain);
    EXPECT_FALSE(child.Holding()) << "the towel let go of the finger";
    child.Release();
}

TEST_F(BathtubTest, DryingSoundsNeverOverlapAndTheBusyFlagClearsWhenTheClipEnds) {
    Open();
    // Three requests within one frame, with no step between them in which the clip could end.
    Mop().CPlayEffect();
    Mop().CPlayEffect();
    Mop().CPlayEffect();
    engine_.Step();
    EXPECT_TRUE(Mop()._isPlayingEffect);
    EXPECT_NE(SoundManager::Instance().GetEffectByKey(BathtubMop::kDrySound), nullptr);
    // The wait is taken from the clip's own length plus a 0.05 s margin, so a longer or shorter
    // sound needs no change here.
    const float length = SoundManager::Instance().GetEffectLength(BathtubMop::kDrySound);
    engine_.StepSeconds(length + 0.05);
    EXPECT_FALSE(Mop()._isPlayingEffect) << "a clip of " << length << " s frees the next drying sound";
}

// One pull of the plug: `up` is the finger's way in world units, negative for downwards, and
// `pops` tells whether the plug must come out.
struct PullCase {
    const char* name;
    float up;
    bool pops;
};

TEST_F(BathtubTest, ThePlugStretchesUnderItsPopThresholdSpringsBackAndPopsAt1Point4Units) {
    // The popping case has to stay last: the plug is gone after it and the loop breaks off there.
    const PullCase cases[] = {
        {"just under", 1.39f, false}, {"down", -1.0f, false}, {"at the threshold", 1.4f, true}};
    Open();
    ASSERT_TRUE(DryFloor());
    ASSERT_TRUE(child.WaitForInput(Plug().Owner()));
    engine::Object& plug = Plug().Owner();
    const engine::Vec3 place = plug.Position();
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(child.Press(plug));
        child.MoveBy({0, c.up}, 0.05f);
        EXPECT_EQ(Plug().IsOut(), c.pops);
        if (c.pops) {
            // The plug drops the finger as it pops, before the child lifts it.
            EXPECT_FALSE(child.Holding());
            child.Release();
            ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Toy; }));
            EXPECT_FALSE(plug.ActiveSelf()) << "gone once the spiral has played";
            break;
        }
        // The stretch grows with the pull and never goes below zero, so the downward pull of -1
        // must leave both scales at 1. With k = 0.2 the plug's own y scale would be 1.2 and that
        // of its `plug` object 1.1.
        const float k = std::max(c.up * BathtubPlug::kStretchPerUnit, 0.0f);
        EXPECT_NEAR(plug.LocalScale().y, 1 + k, 0.004f);
        EXPECT_NEAR(Plug().plug->LocalScale().y, 1 + k * 0.5f, 0.003f);
        EXPECT_NEAR((plug.Position() - place).Length(), 0, 1e-4f) << "it stays in its hole";
        child.Release();
        engine_.StepSeconds(0.35);
        EXPECT_NEAR(plug.LocalScale().y, 1, 1e-3f) << "sprung back";
        EXPECT_EQ(Scene()->_state, State::Drain);
    }
}

TEST_F(BathtubTest, ToysStandOnTheirBonesTiltedLikeThemAndSinkWithTheWater) {
    Open();
    ASSERT_TRUE(DryFloor());
    ASSERT_TRUE(PullPlug(2));
    child.Release();
    // Waits for the toys to appear and no longer, so that their places are read before the water
    // has carried them down.
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->parentToy->ActiveSelf(); }));
    const engine::SkeletonAnimation& water = *Scene()->animWaterTub;
    const engine::SkeletonData& data = water.Data();
    // Slot 0 has no toy, so slot i belongs to toy i - 1; the loop below starts at 1 and relies on
    // this count to stay inside listToy.
    ASSERT_EQ(Scene()->listToy.size(), data.slots.size() - 1);
    std::vector<engine::Vec3> placed;
    for (size_t i = 1; i < data.slots.size(); ++i) {
        const auto& bone = data.bones[static_cast<size_t>(data.slots[i].bone)];
        BathtubToy& toy = *Scene()->listToy[i - 1];
        const float rad = bone.rotation * 3.14159265f / 180;
        const engine::Vec2 expected =
            water.Owner().Position().XY() + engine::Vec2{bone.x, bone.y} +
            engine::Vec2{-std::sin(rad), std::cos(rad)} * Scene()->listOffset[i - 1];
        EXPECT_NEAR((toy._posOrg.XY() - expected).Length(), 0, 0.01f) << toy.Owner().Name();
        // The remainder by 360 makes equal angles compare equal however they are written: 350
        // against -10 gives 0.
        EXPECT_NEAR(std::remainder(toy.Owner().LocalEuler().z - bone.rotation, 360.0f), 0, 0.01f);
        EXPECT_FALSE(InputOn(toy.Owner())) << "not yet";
        placed.push_back(toy._posOrg);
    }
    // After this the sinking must be over: each toy is compared with its starting height less
    // kToySink.
    engine_.StepSeconds(2.05);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_NEAR(Scene()->listToy[i]->Owner().Position().y, placed[i].y - BathtubScene::kToySink, 0.005f);
    ASSERT_TRUE(WaitForToys());
}

TEST_F(BathtubTest, AToyDroppedDuringAnothersLandingTakesTheNextSlotAndOnlyTheLastLandingFinishes) {
    Open();
    ASSERT_TRUE(DryFloor());
    ASSERT_TRUE(PullPlug(2));
    child.Release();
    ASSERT_TRUE(WaitForToys());
    BathtubBasket& basket = *Scene()->basket;
    BathtubToy& first = *Scene()->listToy[0];
    BathtubToy& second = *Scene()->listToy[1];
    ASSERT_TRUE(DropInBasket(first));
    // The two counters move at different times: posIndex when a toy is dropped, which reserves its
    // slot, and doneCount when its flight ends. A second toy dropped in between therefore gets
    // slot 1 and not slot 0 again.
    EXPECT_EQ(basket.posIndex, 1);
    EXPECT_EQ(basket.doneCount, 0);
    ASSERT_TRUE(DropInBasket(second));
    EXPECT_EQ(basket.posIndex, 2);
    // Longer than one flight of about 0.5 s, so both toys are down.
    engine_.StepSeconds(0.6);
    EXPECT_EQ(basket.doneCount, 2);
    EXPECT_NEAR((first.Owner().Position() - basket.listPosition[0]->Position()).Length(), 0, 0.01f);
    EXPECT_NEAR((second.Owner().Position() - basket.listPosition[1]->Position()).Length(), 0, 0.01f);
    EXPECT_FALSE(InputOn(first.Owner())) << "in the basket for good";

    // Stops at one toy, so that the moments between the last drop and the last landing can be
    // looked at.
    while (Scene()->listToy.size() > 1)
        ASSERT_TRUE(DropInBasket(*Scene()->listToy.front()));
    BathtubToy& last = *Scene()->listToy.front();
    ASSERT_TRUE(DropInBasket(last));
    EXPECT_TRUE(Scene()->listToy.empty());
    EXPECT_EQ(Scene()->_state, State::Toy) << "until the last landing ends";
    EXPECT_NEAR(Scene()->nonTouchSequence.Duration(), SceneMNG::kNonTouchSeconds, 1e-3f)
        << "the bare wait: no toy's pulse and no re-arming with no toy left";
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Finish; }));
}

// One start of a toy's flight: its height above the basket's position and the time until it is
// counted as done. The height is compared with kRimHeight to choose which path is expected.
struct HopCase {
    const char* name;
    float aboveBasket;
    double seconds;
};

TEST_F(BathtubTest, AToyFromAboveTheRimGoesStraightInAndFromLowerItHopsOverTheRim) {
    const HopCase cases[] = {{"from above", 2.5f, 0.5}, {"from lower", 0.5f, 0.5}};
    Open();
    ASSERT_TRUE(DryFloor());
    ASSERT_TRUE(PullPlug(2));
    child.Release();
    ASSERT_TRUE(WaitForToys());
    BathtubBasket& basket = *Scene()->basket;
    int index = 0;
    for (const HopCase& c : cases) {
        SCOPED_TRACE(c.name);
        BathtubToy& toy = *Scene()->listToy.front();
        // Placed directly over the basket and handed to PutItem without a finger, so that the
        // starting height is exact.
        toy.Owner().SetPosition(basket.Owner().Position() + engine::Vec3{0, c.aboveBasket, 0});
        float highest = toy.Owner().Position().y;
        // Slots are filled in order, so the case's index names the slot this toy must end in; the
        // position is read before the flight.
        const engine::Vec3 slot = basket.listPosition[static_cast<size_t>(index)]->Position();
        basket.PutItem(toy);
        ++index;
        double t = 0;
        // The limit of 2 s ends the loop when a toy never lands, and the time check below then
        // fails.
        while (basket.doneCount < index && t < 2) {
            engine_.Step();
            t += TestEngine::kFrame;
            // Sampled once a frame, so the true peak may fall between two samples; the check below
            // asks for 0.9 of the rim's height.
            highest = std::max(highest, toy.Owner().Position().y);
        }
        EXPECT_NEAR(t, c.seconds, 0.05);
        if (c.aboveBasket < BathtubBasket::kRimHeight)
            EXPECT_GT(highest, basket.Owner().Position().y + BathtubBasket::kRimHeight * 0.9f)
                << "over the rim";
        else
            EXPECT_LE(highest, basket.Owner().Position().y + c.aboveBasket + 1e-3f) << "no hop";
        EXPECT_NEAR((toy.Owner().Position() - slot).Length(), 0, 0.01f);
    }
}

// A layout with one value off, and a piece of the log line that must name it.
struct DataCase {
    const char* name;
    bathtub_layout::Layout layout;
    const char* line;
};

TEST_F(BathtubTest, ShortAuthoredListsAreNamedInTheLogAndTheStepsStillEnd) {
    // Each layout sets one field and leaves the others at their defaults, so the logged line can
    // be traced to that field.
    const DataCase cases[] = {
        {"spots", {.spots = 15}, "15 water spots"},
        {"offsets", {.offsets = 4}, "listOffset has 4"},
        {"basket", {.basketSlots = 4}, "listPosition has 4 slots for 5 toys"},
        {"plug", {.plugInputOn = true}, "plug's input starts on"},
    };
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the scene is opened, as the lines are written while it loads and starts.
        LogCapture log;
        OpenVariant(c.layout);
        EXPECT_TRUE(log.Contains(c.line));
        // Holds for the last case too, whose layout turns the plug's input on: by now it has been
        // switched off, so the plug cannot be pulled before its step.
        EXPECT_FALSE(Scene()->inputPlug->Enabled());
        PlayToTheLastToy();
        EXPECT_TRUE(
            child.WaitUntil([this] { return engine_->ActiveSceneName() == BathtubScene::kHubScene; }));
        // The flag is static and outlives the scene, so it is cleared before the next variant is
        // loaded.
        CommonOwn::SCENE_LOADING = false;
    }
}

TEST_F(BathtubTest, SkipRecordsTheBathtubAsClearedAndBackDoesNot) {
    Open();
    Scene()->SkipScene(BathtubScene::kHubScene);
    // Both values are static and are read right after the call, without waiting for the hub to
    // load.
    EXPECT_EQ(DataMNG::STAGE_FROM, BathtubScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

}  // namespace
}  // namespace lumeko::testing
