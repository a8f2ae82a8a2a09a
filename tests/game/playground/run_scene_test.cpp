#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/core/activity_buttons.h"
#include "tests/game/playground/run_fixture.h"

namespace lumeko::testing {
namespace {

class RunSceneTest : public RunTest {
protected:
    /// The runner's speed gets no taps: the opponent's decisions always fail.
    void QuietRival() {
        Rival().random = [] { return 1.0f; };
    }
    std::string Animation(RunCharacter& runner) { return runner._rendering->GetAnimationName(); }
    /// The `nth` track thing of that name, from the start.
    RunObject* Thing(const std::string& name, int nth = 0) {
        engine::Scene& scene = engine_->ActiveScene();
        int seen = 0;
        for (int i = 0; i < scene.RootCount(); ++i)
            if (auto* object = scene.Root(i)->GetComponent<RunObject>())
                if (object->Owner().Name() == name && seen++ == nth)
                    return object;
        return nullptr;
    }
};

// The set-up rotates the opponent and saves; the opponent waits off screen until the entrance
// puts it beside the player; the race starts when the countdown ends, and only then do taps count.
TEST_F(RunSceneTest, TheOpponentComesInAndTheRaceStartsAfterTheCountdown) {
    Data().miniSavePlayerIndex = 1;
    engine_.LoadNow(RunScene::kSceneName);
    engine_.Step();
    EXPECT_EQ(Race().otherIndex, 1);
    EXPECT_EQ(Saved().miniSavePlayerIndex, 2);
    EXPECT_EQ(Saved().miniOtherIndexProgress, 1);
    EXPECT_EQ(Tami().Owner().Position(), RunCharacter::kPlayerStart);
    EXPECT_EQ(Rival().Owner().Position(), RunCharacter::kOpponentWaiting);
    EXPECT_FLOAT_EQ(Rival().model.speedMin, 1.2f);
    EXPECT_FLOAT_EQ(Tami().model.speedMin, 1.5f);
    EXPECT_NE(Race().gauge->listIcon[1]->GetSprite().GetTexture(),
              Race().gauge->listIcon[0]->GetSprite().GetTexture())
        << "the opponent's face on the gauge";

    engine_.StepSeconds(1.0 + 0.5 + 0.1);  // fade-in, the wait, the entrance step
    EXPECT_TRUE(EffectAlive("run_reeta_joy"));
    EXPECT_TRUE(EffectAlive("run_opponent_appear"));
    EXPECT_TRUE(Race().animMagic->Owner().ActiveSelf());
    engine_.StepSeconds(0.2);
    EXPECT_EQ(Rival().Owner().Position(), RunCharacter::kOpponentStart);

    TapTrack(child);
    EXPECT_FALSE(Tami().isRunning);
    EXPECT_FLOAT_EQ(Tami().model.speed, 1.5f) << "a tap during the countdown does nothing";
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    EXPECT_NEAR(engine_->Time().Time(), 1.0 + 6.5, 0.1) << "the race starts 6.5 s after the fade-in";
    EXPECT_TRUE(Rival().isRunning);
    EXPECT_EQ(Tami().other.Get(), &Rival());
    EXPECT_EQ(Rival().other.Get(), &Tami());
}

// A tap anywhere speeds the player's runner up by 0.8 (the step then decays it), plays the tap
// sound, leaves a sparkle riding with the camera and starts the run pose; the runner moves on.
TEST_F(RunSceneTest, ATapAnywhereSpeedsThePlayerUp) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    QuietRival();
    engine_.StepSeconds(1);
    EXPECT_FLOAT_EQ(Tami().model.speed, 1.5f);
    const int sparklesBefore = Race().runCamera->Owner().ChildCount();
    const float before = X(Tami());
    TapTrack(child);
    EXPECT_NEAR(Tami().model.speed, 1.5f + 0.8f - 0.04f, 0.045f) << "+0.8, then a step or two of decay";
    EXPECT_TRUE(EffectAlive("run_touch"));
    EXPECT_EQ(Animation(Tami()), RunCharacter::kRun);
    EXPECT_GT(Race().runCamera->Owner().ChildCount(), sparklesBefore) << "a sparkle under the camera";
    for (int i = 0; i < 30; ++i)
        TapTrack(child);
    EXPECT_FLOAT_EQ(Tami().model.speed, 8) << "clamped to the top speed";
    EXPECT_GT(X(Tami()), before + 0.5f);
    EXPECT_TRUE(EffectAlive("run_cleaner"));
}

// On contact: a carpet drops the speed to the minimum and plays its fur until the runner is off
// it; a pad gives twice the top speed for 2 s and lights up; a book opens as the runner comes up
// and stays open. Taps on a carpet still count.
TEST_F(RunSceneTest, PadsCarpetsAndBooksActOnTheRunnerThatCrossesThem) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    QuietRival();
    ASSERT_TRUE(Thing("run_carpet") && Thing("run_pad", 1) && Thing("run_book"));
    RunObject& carpet = *Thing("run_carpet");
    PlaceRunner(Tami(), carpet.Owner().Position().x - 3.5f);
    for (int i = 0; i < 4; ++i)
        TapTrack(child);
    float before = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Tami().model.isObstacle)
                before = Tami().model.speed;
            return Tami().model.isObstacle;
        },
        3));
    EXPECT_GT(before, 2) << "still fast when it reached the carpet";
    EXPECT_FLOAT_EQ(Tami().model.speed, 1.5f) << "down to the minimum at once";
    EXPECT_EQ(Animation(Tami()), RunCharacter::kObstacle);
    EXPECT_EQ(carpet._rendering->GetAnimationName(), "fur");
    EXPECT_TRUE(EffectAlive("run_carpet"));
    EXPECT_NE(Norvu::Module::Sound::SoundManager::Instance().GetNarrationByKey("run_tami_strength"), nullptr);
    TapTrack(child);
    EXPECT_GT(Tami().model.speed, 1.5f + 0.8f - 0.2f) << "a tap counts on the carpet";
    ASSERT_TRUE(RunUntil([&] { return !Tami().model.isObstacle; }, 20));
    EXPECT_EQ(carpet._rendering->GetAnimationName(), "idle");
    EXPECT_FALSE(EffectAlive("run_carpet"));

    RunObject& pad = *Thing("run_pad", 1);
    PlaceRunner(Tami(), pad.Owner().Position().x - 1.2f);
    ASSERT_TRUE(RunUntil([&] { return Tami().IsBoosting(); }, 2));
    const double boosted = engine_->Time().Time();
    engine_.Step(2);
    EXPECT_FLOAT_EQ(Tami().model.speed, 16);
    EXPECT_EQ(Animation(Tami()), RunCharacter::kArrow);
    EXPECT_EQ(pad._rendering->GetAnimationName(), "on");
    EXPECT_TRUE(EffectAlive("run_boost"));
    ASSERT_TRUE(RunUntil([&] { return !Tami().IsBoosting(); }, 3));
    EXPECT_NEAR(engine_->Time().Time() - boosted, 2, 0.05);
    EXPECT_NEAR(Tami().model.speed, 8, 0.2f) << "the top speed after the boost";
    ASSERT_TRUE(RunUntil([&] { return pad._rendering->GetAnimationName() == "idle"; }, 3));

    RunObject& book = *Thing("run_book");
    const float bookX = book.Owner().Position().x;
    PlaceRunner(Tami(), bookX - 5);
    ASSERT_TRUE(RunUntil([&] { return Tami().model.isObstacle; }, 5));
    EXPECT_EQ(Animation(Tami()), RunCharacter::kObstacle);
    EXPECT_TRUE(EffectAlive("run_book"));
    float opened = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto* track = book._rendering->Owner().GetComponent<engine::SkeletonAnimation>();
            if (track->CurrentAnimationName(0) == "spread") {
                const float now = track->TrackTime(0) / track->CurrentDuration(0);
                EXPECT_GE(now, opened - 1e-4f) << "the book only opens";
                opened = now;
            }
            return !Tami().model.isObstacle;
        },
        20));
    EXPECT_EQ(book._rendering->GetAnimationName(), "spread");
    EXPECT_NEAR(opened, 1, 1e-3f) << "open once the runner is 0.7 past it";
    EXPECT_FALSE(EffectAlive("run_book"));
}

// A second pad restarts the boost: the first pad's end cannot cut the second one short.
TEST_F(RunSceneTest, ASecondPadGivesAWholeNewBoost) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    QuietRival();
    ASSERT_TRUE(Thing("run_pad", 0) && Thing("run_pad", 1));
    PlaceRunner(Tami(), Thing("run_pad", 0)->Owner().Position().x - 1);
    ASSERT_TRUE(RunUntil([&] { return Tami().IsBoosting(); }, 2));
    engine_.StepSeconds(1.5);
    PlaceRunner(Tami(), Thing("run_pad", 1)->Owner().Position().x - 1);
    ASSERT_TRUE(RunUntil([&] { return Thing("run_pad", 1)->_rendering->GetAnimationName() == "on"; }, 1));
    const double second = engine_->Time().Time();
    engine_.StepSeconds(1.0);
    EXPECT_TRUE(Tami().IsBoosting()) << "2.5 s after the first pad, 1 s after the second";
    EXPECT_FLOAT_EQ(Tami().model.speed, 16);
    ASSERT_TRUE(RunUntil([&] { return !Tami().IsBoosting(); }, 2));
    EXPECT_NEAR(engine_->Time().Time() - second, 2, 0.05);
}

// The opponent's own taps through the scene: far behind, it taps on every check and gets to the
// top speed; more than 2 ahead it never taps and slows to its minimum.
TEST_F(RunSceneTest, TheOpponentTapsByHowFarBehindItIs) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    Rival().random = [] { return 0.99f; };
    PlaceRunner(Tami(), 30);
    engine_.StepSeconds(1.2);
    EXPECT_GT(Rival().model.speed, 7.9f) << "at the top speed, or a tap above it before the next step";
    Rival().random = [] { return 0.0f; };
    PlaceRunner(Tami(), 40);
    PlaceRunner(Rival(), 43.5f);
    engine_.StepSeconds(4);
    EXPECT_FLOAT_EQ(Rival().model.speed, 1.2f);
}

// Whoever crosses first decides the result; the other runs on to the line; the endings, the
// gauge's slide-out and, 4 s later, the result follow only the second crossing.
TEST_F(RunSceneTest, TheFirstOverTheLineWinsAndTheResultFollowsTheSecond) {
    for (bool tamiFirst : {true, false}) {
        SCOPED_TRACE(tamiFirst ? "player first" : "opponent first");
        // The result scene of the first round must not load the hub into the second.
        engine_->Tweens().KillAll(false, true);
        CommonOwn::SCENE_LOADING = false;
        Open(RunScene::kSceneName);
        ASSERT_NO_FATAL_FAILURE(ToRaceStart());
        QuietRival();
        const float finishX = engine_->Find("finish_line")->Position().x;
        RunCharacter& first = tamiFirst ? Tami() : Rival();
        RunCharacter& second = tamiFirst ? Rival() : Tami();
        PlaceRunner(first, finishX - 1);
        PlaceRunner(second, finishX - 12);
        ASSERT_TRUE(RunUntil([&] { return Race()._countFinish == 1; }, 5));
        EXPECT_FALSE(first.isRunning);
        EXPECT_EQ(Animation(first), RunCharacter::kJoy);
        EXPECT_TRUE(second.isRunning) << "the other runs on";
        EXPECT_EQ(Race()._tamiWin, tamiFirst);
        EXPECT_EQ(EffectAlive("run_tami_win_idle"), tamiFirst);
        EXPECT_TRUE(Race().gauge->_isPlaying);

        // A second touch of the line by the first finisher counts nothing.
        PlaceRunner(first, finishX - 2);
        engine_.Step(3);
        PlaceRunner(first, finishX);
        engine_.Step(3);
        EXPECT_EQ(Race()._countFinish, 1);
        EXPECT_TRUE(second.isRunning);
        EXPECT_EQ(Animation(first), RunCharacter::kJoy);

        ASSERT_TRUE(RunUntil([&] { return Race()._countFinish == 2; }, 60));
        const double crossed = engine_->Time().Time();
        EXPECT_EQ(Animation(Tami()), tamiFirst ? RunCharacter::kWin : RunCharacter::kLose);
        EXPECT_EQ(Animation(Rival()), tamiFirst ? RunCharacter::kLose : RunCharacter::kWin);
        EXPECT_TRUE(EffectAlive(tamiFirst ? "run_tami_win" : "run_tami_lose"));
        EXPECT_TRUE(EffectAlive(run_art::EndingSound(Race().otherIndex, !tamiFirst)));
        EXPECT_FALSE(EffectAlive("run_tami_win_idle"));
        EXPECT_FALSE(Race().gauge->_isPlaying);
        engine_.StepSeconds(1.1);
        EXPECT_TRUE(EffectAlive("run_particle"));
        ASSERT_TRUE(child.WaitUntil([] { return CommonOwn::SCENE_LOADING; }));
        EXPECT_NEAR(engine_->Time().Time() - crossed, 4, 0.1);
        EXPECT_EQ(CommonOwn::SCENE_LOADING_TARGET, MiniEnding::kSceneName);
        EXPECT_EQ(Data().miniGameIndex, 2);
        EXPECT_EQ(Data().isTamiWin, tamiFirst);
        ASSERT_TRUE(WaitForScene(MiniEnding::kSceneName));
    }
}

// The fireworks go off once, for whoever passes their trigger first.
TEST_F(RunSceneTest, TheFireworksGoOffOncePerRace) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    QuietRival();
    const float triggerX = engine_->Find("firework_trigger")->Position().x;
    for (const auto& firework : Race().listFirework)
        EXPECT_EQ(firework->CurrentAnimationName(0), "idle");
    PlaceRunner(Rival(), triggerX - 1);
    ASSERT_TRUE(RunUntil([] { return Race()._firework; }, 3));
    EXPECT_TRUE(EffectAlive("run_firecrack"));
    engine_.StepSeconds(0.5);
    const float burstTime = Race().listFirework[0]->TrackTime(0);
    for (const auto& firework : Race().listFirework)
        EXPECT_EQ(firework->CurrentAnimationName(0), "burst");
    PlaceRunner(Tami(), triggerX - 1);
    ASSERT_TRUE(RunUntil([&] { return X(Tami()) > triggerX + 1; }, 5));
    EXPECT_GT(Race().listFirework[0]->TrackTime(0), burstTime) << "the burst was not started again";
}

// The camera follows the player within the track; the gauge shows both runners' progress with
// the one ahead drawn in front, and stays between its ends.
TEST_F(RunSceneTest, TheCameraAndTheGaugeFollowTheRunners) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    QuietRival();
    RunGauge& gauge = *Race().gauge;
    const float gaugeStart = gauge.listPositionGauge[0]->Position().x;
    engine_.Step(2);
    EXPECT_FLOAT_EQ(Race().runCamera->Owner().Position().x, 0)
        << "the runner left of 0 keeps the camera at 0";
    EXPECT_NEAR(gauge.listIcon[0]->Owner().Position().x, gaugeStart, 0.05f);

    const float middle =
        (gauge.listPositionReal[0]->Position().x + gauge.listPositionReal[1]->Position().x) / 2;
    PlaceRunner(Tami(), middle);
    PlaceRunner(Rival(), middle + 20);
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(Race().runCamera->Owner().Position().x, X(Tami()), 0.2f);
    const float start = gauge.listPositionGauge[0]->Position().x;
    EXPECT_NEAR(gauge.listIcon[0]->Owner().Position().x - start,
                gauge.dGaugeAll * (X(Tami()) - gauge.listPositionReal[0]->Position().x) / gauge.dXAll, 0.02f);
    EXPECT_EQ(gauge.listIcon[1]->SortingOrder(), RunGauge::kFrontOrder)
        << "the opponent ahead draws in front";
    EXPECT_EQ(gauge.listIcon[0]->SortingOrder(), RunGauge::kBackOrder);

    PlaceRunner(Tami(), 96);
    PlaceRunner(Rival(), -30);
    engine_.StepSeconds(1);
    EXPECT_FLOAT_EQ(Race().runCamera->Owner().Position().x, 94.6f);
    EXPECT_NEAR(gauge.listIcon[1]->Owner().Position().x, gauge.listPositionGauge[0]->Position().x, 0.02f)
        << "behind the start it stays at the gauge's start";
    EXPECT_EQ(gauge.listIcon[0]->SortingOrder(), RunGauge::kFrontOrder);
}

// The back button leaves for the menu mid-race; nothing of the race runs on.
TEST_F(RunSceneTest, TheBackButtonLeavesMidRaceAndStopsTheRunners) {
    Open(RunScene::kSceneName);
    ASSERT_NO_FATAL_FAILURE(ToRaceStart());
    engine_.StepSeconds(1);
    ASSERT_TRUE(child.TapUi(*engine_->Find(activity_buttons::kBackName)));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
    engine_.StepSeconds(5);
    EXPECT_TRUE(SceneIs(MiniGameContents::kSceneName));
    EXPECT_FALSE(EffectAlive("run_cleaner"));
}

}  // namespace
}  // namespace lumeko::testing
