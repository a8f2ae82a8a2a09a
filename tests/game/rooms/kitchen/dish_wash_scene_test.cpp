/*
 * Plays the dish-washing scene by touch on an engine stepped from the test, and checks the rinse
 * timings, what the sponge can do, the pivot turning of the fourth dish, the hint, the foam,
 * leaving with Back and short lists. A test that washes dishes waits for dish i before scrubbing
 * it, then polls the scene's own fields until the state it needs turns up. Several checks depend
 * on when they are read: baselines are taken before the step that changes them, and short-lived
 * states are latched while the engine steps, because a look at the end would miss them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "framework/sound/sound_manager.h"
#include "tests/game/rooms/kitchen/dish_wash_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Sound::SoundManager;

// An effect counts as alive while the sound manager still finds it by key, so a caller has to poll
// to learn when it started.
bool EffectAlive(const char* key) {
    return SoundManager::Instance().GetEffectByKey(key) != nullptr;
}

// Compares the straight-line distance, not each axis: an offset of (0.015, 0.015, 0) is about
// 0.021 long and fails the default tolerance, though each axis alone would pass.
bool Close(Vec3 a, Vec3 b, float tolerance = 0.02f) {
    return (a - b).Length() < tolerance;
}

// The rinse of a scrubbed dish, each moment counted from the dish's report (the sponge's
// input going off): put the sponge aside, rinse, sparkle, carry the dish off, bring the next.
TEST_F(DishWashTest, ARinseRunsItsStepsInOrderAtTheirTimesAndTheNextDishStartsWithTheSpongeWhereItLies) {
    Open();
    WaitForDish(0);
    ScrubFree(0);
    ASSERT_TRUE(child.WaitUntil([this] { return !InputOn(TheSponge()); }));
    // Zero for all the times below, so it is read as soon as the wait sees the sponge's input off.
    // Any step run in between would make every moment look early.
    const double reported = engine_->Time().Time();

    DishWashScene& scene = *Scene();
    const float startY = DishWashScene::kRiseDistance;
    // Taken before the rinse moves the dish. "dish down" expects it exactly kRiseDistance below
    // this height, so reading it later would shift the target.
    const float dishY = DishAt(0).Owner().Position().y;
    struct Moment {
        const char* name;
        double at;
        std::function<bool()> seen;
    };
    // The jet's rate is also 0 before the rinse starts. Without this latch "water jet off" would
    // be recorded on the first step instead of near 3.84.
    bool waterWasOn = false;
    // The times are running sums from the report. The water runs from 1.5 to 3.84, which is 2.34
    // s; the sparkle comes 0.5 s later, the dish leaves 2.5 s after that and is down in another
    // 0.5 s, the next dish shows 0.3 s later and the sponge is on again after 0.5 s more.
    const std::vector<Moment> moments = {
        {"sponge put aside", 0.5, [] { return EffectAlive("kitchen_1_sponge_put"); }},
        {"sponge lies at rest", 1.0,
         [&] { return Close(TheSponge().Owner().Position(), DishWashScene::kSpongeRest); }},
        {"rinse sound", 1.5, [] { return EffectAlive("kitchen_1_dish_wash"); }},
        {"water jet on", 1.5, [&] { return scene.particleWater->rateOverTime == DishWashScene::kWaterRate; }},
        {"tap on", 1.5, [&] { return scene.animWaterTab->CurrentAnimationName() == "on"; }},
        {"sink laps", 1.5, [&] { return scene.animSink->CurrentAnimationName() == "lap"; }},
        {"rinse animation shown", 1.5, [&] { return DishAt(0).animWash->Owner().ActiveInHierarchy(); }},
        {"water jet off", 3.84, [&] { return waterWasOn && scene.particleWater->rateOverTime == 0; }},
        {"sparkle sound", 4.34, [] { return EffectAlive("kitchen_1_particle_02"); }},
        {"dish leaves", 6.84, [] { return EffectAlive("kitchen_1_dish_disappear"); }},
        {"dish down", 7.34,
         [&] { return std::abs(DishAt(0).Owner().Position().y - (dishY - startY)) < 0.01f; }},
        {"next dish shown", 7.64, [&] { return DishAt(1).Owner().ActiveInHierarchy(); }},
        {"sponge on again", 8.14, [&] { return InputOn(TheSponge()); }},
    };
    // Holds the first time each moment was seen. Names must differ: two moments sharing one would
    // keep the map smaller than the list, and the loop would run to its limit.
    std::map<std::string, double> seenAt;
    // Ten seconds reaches past the last moment at 8.14, so a step that never comes ends the loop
    // and is named below instead of hanging the test.
    while (seenAt.size() < moments.size() && engine_->Time().Time() - reported < 10) {
        engine_.Step();
        waterWasOn = waterWasOn || scene.particleWater->rateOverTime > 0;
        // A moment is tested until its first sighting and then left alone, so an effect that ends
        // later keeps its starting time.
        for (const Moment& m : moments)
            if (!seenAt.count(m.name) && m.seen())
                seenAt[m.name] = engine_->Time().Time() - reported;
    }
    for (const Moment& m : moments) {
        // Must come before the lookup below, since operator[] would insert a 0 for a missing name
        // and report a wrong time instead of a missing step.
        ASSERT_TRUE(seenAt.count(m.name)) << m.name << " never happened";
        EXPECT_NEAR(seenAt[m.name], m.at, 0.05) << m.name;
    }
    EXPECT_EQ(scene._countWash, 1);
    EXPECT_TRUE(Close(TheSponge().Owner().Position(), DishWashScene::kSpongeRest)) << "no second slide-in";
    EXPECT_EQ(SoundManager::Instance().GetNarrationByKey("narr_clean_23"), nullptr)
        << "the narration is the first dish's";
    EXPECT_EQ(scene._state, State::DishWashCommon);
}

// A dish whose dirt and bubbles are all gone is reported at its first check, half a second after
// it comes up, without a touch; its unscrubbed stains are faded by the rinse.
TEST_F(DishWashTest, ADishWithNothingToFindIsReportedAtItsFirstCheckAndItsStainsFadeInTheRinse) {
    Open();
    WaitForDish(0);
    ScrubFree(0);
    // Dish 1 is emptied while dish 0 is still being rinsed and before it is shown, so its first
    // check already finds both lists empty.
    DishWashing& next = DishAt(1);
    // The dirt objects are destroyed while the list still leads to them; clearing it first would
    // leave them on the dish. The bubbles are only taken off their list.
    for (const auto& dirt : next.listDirt)
        engine_->Destroy(&dirt->Owner());
    next.listDirt.clear();
    next.listBubbleHide.clear();
    ASSERT_TRUE(child.WaitUntil([&] { return next.Owner().ActiveInHierarchy(); }));
    const double shown = engine_->Time().Time();
    // The sponge is still off when the dish appears and comes on about half a second later.
    // Waiting for "off" alone would succeed at once and measure nothing, so "on" has to be seen
    // first.
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(TheSponge()); }));
    ASSERT_TRUE(child.WaitUntil([this] { return !InputOn(TheSponge()); }));
    EXPECT_NEAR(engine_->Time().Time() - shown, DishWashing::kCheckSeconds, 0.05)
        << "its first check, as it finishes rising";
    ASSERT_FALSE(next.listStain.empty());
    // Shows the stain still opaque before the water starts, so that the fade found below belongs
    // to the rinse.
    EXPECT_GT(next.listStain[0]->GetColor().a, 0.99f);
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->particleWater->rateOverTime > 0; }));
    engine_.StepSeconds(DishWashScene::kRinseSeconds);
    EXPECT_LE(next.listStain[0]->GetColor().a, 0.0f) << "the rinse faded the stain it was not scrubbed of";
}

// Dirt flies off and bubbles open only under a held sponge; a press on a bubble opens it at once.
TEST_F(DishWashTest, OnlyAHeldSpongeFlicksDirtAndUncoversBubbles) {
    Open();
    WaitForDish(0);
    DishWashing& dish = DishAt(0);
    ASSERT_GE(dish.listDirt.size(), 1u);
    ASSERT_GE(dish.listBubbleHide.size(), 1u);
    const size_t dirtBefore = dish.listDirt.size();
    DishWashDirt& dirt = *dish.listDirt[0];
    BubbleHide& bubble = *dish.listBubbleHide[0];

    engine::Object& sponge = TheSponge().Owner();
    // The bubble comes last on purpose: the sponge is left lying on it, which the press below
    // relies on. Setting the position directly moves the sponge without any touch.
    for (engine::Object* target : {&dirt.Owner(), &bubble.Owner()}) {
        sponge.SetPosition(target->Position());
        child.HoldSteps(6);
    }
    EXPECT_EQ(dish.listDirt.size(), dirtBefore) << "a sponge lying on the dirt does not flick it";
    EXPECT_TRUE(dirt._boxCollider->Enabled());
    EXPECT_FALSE(bubble.isDone) << "a bubble under a lying sponge stays hidden";
    EXPECT_EQ(TheSponge()._anim->CurrentAnimationName(), "idle_01");

    // The sponge lies on the bubble: the press alone uncovers it.
    ASSERT_TRUE(child.Press(sponge));
    EXPECT_TRUE(bubble.isDone);
    EXPECT_TRUE(bubble.animationBubble->Owner().ActiveInHierarchy());
    EXPECT_FALSE(bubble.collider2D->Enabled());

    // Still the same press as on the bubble; the finger is not lifted until Release below, so the
    // sponge arrives at the dirt held.
    ASSERT_TRUE(child.MoveTo(dirt.Owner().Position().XY()));
    child.HoldSteps();
    EXPECT_LT(dish.listDirt.size(), dirtBefore) << "the held sponge flicks it off";
    EXPECT_TRUE(std::none_of(dish.listDirt.begin(), dish.listDirt.end(),
                             [&](const engine::Ref<DishWashDirt>& d) { return d.Get() == &dirt; }));
    EXPECT_FALSE(dirt._boxCollider->Enabled());
    EXPECT_GT(dirt._rigid->Velocity().y, 3.0f);
    EXPECT_EQ(dirt._rigid->GravityScale(), 1.0f);
    // The Ref is taken while the dirt still exists, because the plain reference `dirt` must not be
    // used once the object is destroyed. The Ref can still be asked afterwards.
    engine::Ref<engine::Object> flown(&dirt.Owner());
    child.Release();
    engine_.StepSeconds(DishWashDirt::kLifeAfterFlick + 0.1);
    EXPECT_FALSE(flown) << "gone 2 s after it flew";
}

// After dish 2 the sponge is carried onto the pivot without being switched on where it lay;
// then dragging only turns the pivot, the sponge staying on the pivot's arm under the finger.
TEST_F(DishWashTest, TheFourthDishIsScrubbedByTurningTheSpongeRoundThePivot) {
    Open();
    for (int i = 0; i < 3; ++i) {
        WaitForDish(i);
        ScrubFree(i);
    }
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_countWash == 3; }));
    bool switchedOnAtRest = false;
    // The wait ends the first time the input is found on, so the flag records whether the sponge
    // was lying at its rest place at that very moment.
    ASSERT_TRUE(child.WaitUntil([&] {
        switchedOnAtRest = switchedOnAtRest || (InputOn(TheSponge()) && Close(TheSponge().Owner().Position(),
                                                                              DishWashScene::kSpongeRest));
        return InputOn(TheSponge());
    }));
    EXPECT_FALSE(switchedOnAtRest);
    DishWashScene& scene = *Scene();
    EXPECT_EQ(scene._state, State::DishWashSpin);
    EXPECT_EQ(TheSponge().phase, 1);
    EXPECT_EQ(TheSponge().Owner().Parent(), scene.pivotPosition.Get());
    EXPECT_TRUE(
        Close(TheSponge().Owner().Position(), scene.pivotPosition->Position() + DishWashScene::kAbovePivot));
    EXPECT_EQ(TheSponge().mask.Get(), DishAt(3).mask.Get());

    ASSERT_TRUE(child.Press(TheSponge().Owner()));
    // The sponge is a child of the pivot, so turning the pivot changes its world position but not
    // this local one. Any change here would mean the sponge slid along or off its arm.
    const Vec3 arm = TheSponge().Owner().LocalPosition();
    // The finger goes from 60 to -90 degrees in moves of 40, 50 and 60, and both checks are made
    // after each one, so a slip halfway is not hidden by a good end position.
    for (float deg : {60.0f, 20.0f, -30.0f, -90.0f}) {
        ASSERT_TRUE(child.MoveTo(OnCircle(deg)));
        SCOPED_TRACE(deg);
        EXPECT_TRUE(Close(TheSponge().Owner().LocalPosition(), arm)) << "back on the arm after the move";
        const Vec2 drawn = TheSponge().Owner().Position().XY();
        EXPECT_LT((drawn - child.Pointer()).Length(), 0.05f) << "the turned arm brings it under the finger";
    }
    child.Release();
    EXPECT_EQ(TheSponge()._anim->CurrentAnimationName(), "idle_02");
}

// In the turning step the hint's arrow goes round until the first press, and never after it.
TEST_F(DishWashTest, TheTurningHintRunsUntilTheFirstPressOnly) {
    Open();
    for (int i = 0; i < 3; ++i) {
        WaitForDish(i);
        ScrubFree(i);
    }
    ASSERT_TRUE(
        child.WaitUntil([this] { return Scene()->_state == State::DishWashSpin && InputOn(TheSponge()); }));
    engine::Object& arrow = *Scene()->arrowNontouch;
    // Stops 0.9 s past the idle time, while the arrow is still part of the way round; the bounds
    // below fit only an unfinished turn.
    engine_.StepSeconds(SceneMNG::kNonTouchSeconds + 0.9);
    EXPECT_TRUE(arrow.ActiveInHierarchy());
    // Brings the angle into -180 to 180, so a z of 300 reads as -60 and the bounds hold whichever
    // way the angle is stored.
    const float turned = std::remainder(arrow.LocalEuler().z, 360.0f);
    EXPECT_LT(turned, -20) << "clockwise, part of its half turn";
    EXPECT_GT(turned, -170);
    ASSERT_TRUE(child.Press(TheSponge().Owner()));
    EXPECT_FALSE(arrow.ActiveInHierarchy());
    child.Release();
    bool shown = false;
    // Looks after each of the 720 steps, since a hint that came and went would be missed by one
    // check at the end.
    for (int i = 0; i < 60 * 12; ++i) {
        engine_.Step();
        shown = shown || arrow.ActiveInHierarchy();
    }
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
}

// The foam round the sink stays on until the fourth rinse.
TEST_F(DishWashTest, TheFoamRoundTheSinkStopsAtTheFourthRinseOnlyAndTheSceneGoesOnToTheSterilizer) {
    Open();
    auto foamOn = [this] {
        int on = 0;
        for (const auto& system : Scene()->particleGlobalBubble)
            on += system->Owner().ActiveInHierarchy() ? 1 : 0;
        return on;
    };
    // At least two systems must be on at the start, or the 0 expected at the fourth rinse would
    // prove nothing.
    const int before = foamOn();
    EXPECT_GE(before, 2);
    for (int i = 0; i < 3; ++i) {
        WaitForDish(i);
        ScrubFree(i);
        // The foam is counted only once this dish's rinse has been added to the count, so each
        // pass checks a rinse that has really happened.
        ASSERT_TRUE(child.WaitUntil([this, i] { return Scene()->_countWash == i + 1; }));
        EXPECT_GE(foamOn(), before) << "after rinse " << i;
    }
    WaitForDish(3);
    // The fourth dish is washed by turning round the pivot, so it takes this gesture in place of
    // ScrubFree.
    TurnOnce();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->particleWater->rateOverTime > 0; }));
    EXPECT_EQ(foamOn(), 0);
    // Finish is awaited and the count read before the wait for the next scene, while the
    // dish-washing scene is still there to ask.
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Finish; }));
    EXPECT_EQ(Scene()->_countWash, DishWashScene::kDishes);
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kNextScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "not the activity's last scene";
}

// Back in the middle of a rinse leaves for the hub; the loader's kill ends the rinse there.
TEST_F(DishWashTest, BackDuringARinseLeavesAtOnceAndNoLaterRinseStepRuns) {
    Open();
    WaitForDish(0);
    ScrubFree(0);
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->particleWater->rateOverTime > 0; }));
    DishWashScene* scene = Scene();
    child.PressBack();
    EXPECT_FALSE(scene->StepSequence().IsActive()) << "the rinse was killed";
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    // Copied right after Back, because the scene has been left by the time the value is compared.
    const float water = scene->particleWater->rateOverTime;
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kHubScene); }));
    EXPECT_EQ(water, DishWashScene::kWaterRate) << "nothing of the rinse ran after Back";
}

// Lists shorter than the four dishes are named in the log; the scene still plays to its end.
TEST_F(DishWashTest, ShortAuthoredListsAreLoggedByNameAndTheSceneStillEnds) {
    // Loaded without Open, so that the lists are cut before any step of the scene runs. The 1.05 s
    // stepped below follow only after that.
    engine_.LoadNow(DishWashScene::kSceneName);
    DishWashScene& scene = *Scene();
    scene.listDish.resize(2);
    scene.particlesWashDone.resize(1);
    // Has to exist before CheckAuthoredLists is called, or its messages would not be caught.
    LogCapture log;
    EXPECT_FALSE(scene.CheckAuthoredLists());
    EXPECT_TRUE(log.Contains("listDish holds 2 of the 4"));
    EXPECT_TRUE(log.Contains("particlesWashDone holds 1 of the 4"));
    engine_.StepSeconds(1.05);
    // Only dishes 0 and 1 are left to scrub; the scene has to get through the remaining rounds
    // without a touch.
    for (int i = 0; i < 2; ++i) {
        WaitForDish(i);
        ScrubFree(i);
    }
    // Four rinses and the finish: longer than one wait's patience.
    engine_.StepSeconds(20);
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DishWashScene::kNextScene); }));
}

}  // namespace
}  // namespace lumeko::testing
