#include <gtest/gtest.h>

#include "tests/game/playground/run_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

/// The tap race and its tutorial drawn offscreen.
class RunRenderTest : public PlaygroundRenderTest {
protected:
    static RunScene& Race() { return *RunScene::Instance(); }
    engine::Rgba8 At(Vec2 world) { return PixelAtWorld(*engine_, ReadFrame(*render_), world); }
    static bool CoverGreen(engine::Rgba8 c) { return c.g > 150 && c.r < 90 && c.b < 160; }
    /// The race from its start, with an opponent that never taps.
    void StartQuietRace() {
        Open(RunScene::kSceneName);
        ASSERT_TRUE(child.WaitUntil(
            [] { return Race().listCharacters.size() == 2 && Race().listCharacters[0]->isRunning; }));
        Race().listCharacters[1]->random = [] { return 1.0f; };
    }
    static RunCharacter& Tami() { return *Race().listCharacters[0]; }
    static RunCharacter& Rival() { return *Race().listCharacters[1]; }
    static std::string Rgb(engine::Rgba8 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};

// The opponent's lane is empty floor until the entrance brings the opponent in beside the
// player; the countdown shows over the track.
TEST_F(RunRenderTest, TheOpponentAppearsInItsLaneAtTheEntrance) {
    Open(RunScene::kSceneName);
    // The first opponent's shirt, above its feet at the start.
    const Vec2 shirt = Vec2{RunCharacter::kOpponentStart.x, RunCharacter::kOpponentStart.y} + Vec2{0, 0.85f};
    const engine::Rgba8 ruvoShirt{0x3e, 0xc1, 0xd3, 255};
    const engine::Rgba8 before = At(shirt);
    EXPECT_FALSE(Near(before, ruvoShirt, 40)) << Rgb(before);
    ASSERT_TRUE(child.WaitUntil([] { return Race().listCountDown[2]->ActiveSelf(); }));
    const engine::Rgba8 after = At(shirt);
    EXPECT_TRUE(Near(after, ruvoShirt, 40)) << Rgb(after) << ": the opponent stands there";
    ReadFrame(*render_, "playground_run_countdown.png");
}

// Mid-race: a shut book shows its green cover over both halves; once the player has run over it
// the right half shows its white pages. The player's gauge icon has left the gauge's start.
TEST_F(RunRenderTest, ABookOpensUnderTheRunnerAndTheGaugeShowsProgress) {
    ASSERT_NO_FATAL_FAILURE(StartQuietRace());
    RunCharacter& tami = Tami();
    RunGauge& gauge = *Race().gauge;
    const Vec2 gaugeStart = gauge.listPositionGauge[0]->Position().XY();
    const engine::Rgba8 iconAtStart = At(gaugeStart);

    engine::Object* book = nullptr;
    for (int i = 0; i < engine_->ActiveScene().RootCount() && !book; ++i)
        if (engine_->ActiveScene().Root(i)->Name() == "run_book")
            book = engine_->ActiveScene().Root(i);
    ASSERT_NE(book, nullptr);
    const Vec2 rightHalf = book->Position().XY() + Vec2{1.2f, 1.1f};
    PlaceRunner(tami, book->Position().x - 4.5f);
    PlaceRunner(Rival(), book->Position().x - 6);
    engine_.StepSeconds(0.3);
    const engine::Rgba8 shut = At(rightHalf);
    EXPECT_TRUE(CoverGreen(shut)) << Rgb(shut);

    ASSERT_TRUE(child.WaitUntil([&] {
        TapTrack(child);
        return tami.Owner().Position().x > book->Position().x + 3;
    }));
    const engine::Rgba8 open = At(rightHalf);
    EXPECT_FALSE(CoverGreen(open)) << Rgb(open);
    EXPECT_GT(open.r, 150) << "pages: " << Rgb(open);
    EXPECT_FALSE(Near(At(gaugeStart), iconAtStart, 30)) << "the player's icon moved on";
    ReadFrame(*render_, "playground_run_race.png");
}

// The fireworks, dark before, burst over the finish once a runner passes their trigger.
TEST_F(RunRenderTest, TheFireworksBurstOverTheFinish) {
    ASSERT_NO_FATAL_FAILURE(StartQuietRace());
    RunCharacter& tami = Tami();
    const float triggerX = engine_->Find("firework_trigger")->Position().x;
    PlaceRunner(tami, triggerX - 3);
    PlaceRunner(Rival(), triggerX - 20);
    ASSERT_TRUE(child.WaitUntil([&] { return Race().runCamera->Owner().Position().x > triggerX - 3.2f; }));
    // The first firework's star, where it bursts.
    const Vec2 star = Race().listFirework[0]->Owner().Position().XY() + Vec2{0, 1.6f};
    const engine::Rgba8 dark = At(star);
    ASSERT_TRUE(child.WaitUntil([&] {
        TapTrack(child);
        return Race()._firework;
    }));
    ASSERT_TRUE(child.WaitUntil([&] { return Race().listFirework[0]->TrackTime(0) > 1.0f; }));
    const engine::Rgba8 burst = At(star);
    EXPECT_FALSE(Near(burst, dark, 40)) << Rgb(dark) << " -> " << Rgb(burst);
    ReadFrame(*render_, "playground_run_finish.png");
}

// The tutorial's instruction shows over the short track until the first tap.
TEST_F(RunRenderTest, TheTutorialShowsItsInstructionUntilTheFirstTap) {
    Open(RunTutorialScene::kSceneName);
    ASSERT_TRUE(child.WaitUntil([] { return RunTutorialScene::Instance()->_isPlayable; }));
    engine_.Step(2);
    const Vec2 panel{engine_->Find("Main Camera")->Position().x, 0.7f};
    const engine::Rgba8 shown = At(panel + Vec2{-3.0f, 1.8f});
    EXPECT_TRUE(Near(shown, {0xff, 0xfa, 0xf0, 255}, 12)) << Rgb(shown) << ": the instruction's card";
    ReadFrame(*render_, "playground_run_tutorial.png");
    TapTrack(child);
    engine_.Step(2);
    EXPECT_FALSE(Near(At(panel + Vec2{-3.0f, 1.8f}), {0xff, 0xfa, 0xf0, 255}, 12))
        << "gone after the first tap";
}

}  // namespace
}  // namespace lumeko::testing
