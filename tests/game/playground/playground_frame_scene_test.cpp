#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;

class PlaygroundFrameTest : public PlaygroundTest {
protected:
    MiniGameInteractive& Button(int i) {
        return *MiniGameContents::Instance()->listInteractive[static_cast<size_t>(i)];
    }
    std::string TamiAnimation() { return MiniGameContents::Instance()->tami->_rendering->GetAnimationName(); }
};

// A game starts only when the finger is lifted over its button: dragged off, nothing; dragged
// off and back, the game's next scene is chosen and the opening follows the cheer.
TEST_F(PlaygroundFrameTest, AGameStartsOnlyWhenReleasedOverItsButton) {
    Open(MiniGameContents::kSceneName);
    ASSERT_TRUE(child.WaitForInput(Button(0).Owner()));
    const Vec2 on = ChildPlayer::GrabPoint(Button(0).Owner());
    const Vec2 off = on + Vec2{0, -3.2f};

    ASSERT_TRUE(child.PressAt(on));
    ASSERT_TRUE(child.MoveTo(off));
    child.Release();
    engine_.StepSeconds(3);
    EXPECT_TRUE(SceneIs(MiniGameContents::kSceneName));
    EXPECT_EQ(Data().nextGameScene, "");
    EXPECT_FALSE(TouchBlocked()) << "nothing started, the menu still takes touch";

    ASSERT_TRUE(child.PressAt(on));
    ASSERT_TRUE(child.MoveTo(off));
    ASSERT_TRUE(child.MoveTo(on));
    child.Release();
    EXPECT_TRUE(EffectAlive("mini_select"));
    EXPECT_TRUE(EffectAlive("contents_particle_01"));
    EXPECT_EQ(TamiAnimation(), "01_mini_contents/passion_01");
    EXPECT_TRUE(TouchBlocked());
    ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
    EXPECT_EQ(Data().nextGameScene, "mini_grass_tutorial") << "the first visit goes to the tutorial";
}

// Each button chooses its game's tutorial while that tutorial is due, else the race.
TEST_F(PlaygroundFrameTest, EachButtonChoosesItsTutorialWhileDueElseItsRace) {
    struct Case {
        int button;
        bool tutorialDue;
        const char* next;
        const char* passion;
    } cases[] = {
        {0, false, "mini_grass", "01_mini_contents/passion_01"},
        {1, true, "mini_vacuum_tutorial", "01_mini_contents/passion_02"},
        {2, false, "mini_run", "01_mini_contents/passion_03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        Data().isTutorialGrass = Data().isTutorialRobot = Data().isTutorialRun = c.tutorialDue;
        Open(MiniGameContents::kSceneName);
        ASSERT_TRUE(child.Tap(Button(c.button).Owner()));
        EXPECT_EQ(TamiAnimation(), c.passion);
        ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
        EXPECT_EQ(Data().nextGameScene, c.next);
    }
}

class PlaygroundWithoutOtherRacesTest : public PlaygroundTest {
protected:
    PlaygroundWithoutOtherRacesTest() : PlaygroundTest(false, false) {}
};

// A race whose scenes are not in the build shakes its button and starts nothing, so the child
// is never left in an opening that has nowhere to go; the mowing button still works.
TEST_F(PlaygroundWithoutOtherRacesTest, AButtonOfARaceNotInTheBuildStartsNothing) {
    Open(MiniGameContents::kSceneName);
    for (int button : {1, 2}) {
        ASSERT_TRUE(
            child.Tap(MiniGameContents::Instance()->listInteractive[static_cast<size_t>(button)]->Owner()));
        engine_.StepSeconds(2.5);
        EXPECT_TRUE(SceneIs(MiniGameContents::kSceneName));
        EXPECT_FALSE(TouchBlocked());
        EXPECT_EQ(Data().nextGameScene, "");
    }
    ASSERT_TRUE(child.Tap(MiniGameContents::Instance()->listInteractive[0]->Owner()));
    ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
}

// The reaction to a tap is not restarted by a second tap while it plays.
TEST_F(PlaygroundFrameTest, TappingTheCharacterDuringItsReactionRestartsNothing) {
    Open(MiniGameContents::kSceneName);
    engine::Object& tami = MiniGameContents::Instance()->tami->Owner();
    EXPECT_EQ(TamiAnimation(), MiniTami::kIdle);
    ASSERT_TRUE(child.Tap(tami));
    const double first = engine_->Time().Time();
    EXPECT_EQ(TamiAnimation(), MiniTami::kReaction);
    EXPECT_TRUE(EffectAlive("mini_select_tami"));
    engine_.StepSeconds(1.0);
    ASSERT_TRUE(child.Tap(tami));
    engine_.StepSeconds(first + 1.75 - engine_->Time().Time());
    EXPECT_EQ(TamiAnimation(), MiniTami::kIdle) << "back to idle 1.67 s after the first tap";
}

// The opening shows the opponent the next race will use, slides both in, poses, calls out and
// loads the chosen scene 2.2 s after its fade-in, with touch blocked all along.
TEST_F(PlaygroundFrameTest, TheOpeningPresentsTheComingOpponentAndLoadsTheChosenScene) {
    Data().miniSavePlayerIndex = 1;
    Data().nextGameScene = GrassScene::kSceneName;
    // The menu installed the sound table; the opening keeps it.
    Norvu::Module::Sound::SoundManager::Instance().LoadAndInitSoundSourceData();
    engine_.LoadNow(MiniOpening::kSceneName);
    engine_.StepSeconds(0.9);  // still fading in
    MiniOpening& opening = *MiniOpening::Instance();
    RenderingObject& player = *opening.listRendering[0];
    RenderingObject& reeta = *opening.listRendering[2];
    const float playerX = player.Owner().Position().x, reetaX = reeta.Owner().Position().x;
    ASSERT_TRUE(child.WaitUntil([&] { return player.GetAnimationName() == "02_opening/pose"; }));
    const double posed = engine_->Time().Time();
    EXPECT_TRUE(reeta.Owner().ActiveSelf());
    EXPECT_FALSE(opening.listRendering[1]->Owner().ActiveSelf());
    EXPECT_FALSE(opening.listRendering[3]->Owner().ActiveSelf());
    EXPECT_NEAR(player.Owner().Position().x, playerX + MiniOpening::kSlide, 0.01f);
    EXPECT_NEAR(reeta.Owner().Position().x, reetaX - MiniOpening::kSlide, 0.01f);
    EXPECT_EQ(reeta.GetAnimationName(), "02_opening/pose");
    EXPECT_TRUE(EffectAlive("mini_reeta_appear"));
    EXPECT_TRUE(EffectAlive("mini_tami_appear"));
    EXPECT_TRUE(TouchBlocked());
    engine_.StepSeconds(1.6);
    EXPECT_TRUE(SceneIs(MiniOpening::kSceneName)) << "1.6 s after the pose";
    ASSERT_TRUE(child.WaitUntil([] { return CommonOwn::SCENE_LOADING; }));
    EXPECT_NEAR(engine_->Time().Time() - posed, 1.7, 0.05);
    EXPECT_EQ(CommonOwn::SCENE_LOADING_TARGET, GrassScene::kSceneName);
    ASSERT_TRUE(WaitForScene(GrassScene::kSceneName));
}

}  // namespace
}  // namespace lumeko::testing
