/*
 * Walks a controller through each way of entering and leaving a scene and checks what that leaves
 * behind: hook order, music, cover, touch lock, idle hint and stage flags. SetUp registers scenes
 * that differ in their music key, Arrive brings one to rest and empties the event list, and the
 * test then starts a load or arms the hint and steps simulated time to just before and just after
 * the expected moment. The controller belongs to its scene, so a reference taken from Controller()
 * holds only until the next load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/scene_mng.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

class SceneMNGTest : public GameCoreTest {
protected:
    // The music keys matter: the two contents scenes share one, so moving between them must keep
    // the source playing, while pot to sun goes from bgm_cutting to bgm_run and must replace it.
    void SetUp() override {
        Store();
        AddScene("living_contents", "bgm_contents");
        AddScene("kitchen_contents", "bgm_contents");
        AddScene("sofa", "bgm_run");
        AddScene("pot", "bgm_cutting");
        AddScene("sun", "bgm_run");
    }
    // Three seconds let the arriving scene finish its own opening; events_ is emptied after that,
    // so counts in a test cover only what the test itself caused.
    void Arrive(const std::string& name) {
        engine_.LoadNow(name);
        engine_.StepSeconds(3);
        events_.clear();
    }
    int Count(const std::string& what) { return static_cast<int>(std::count(events_.begin(), events_.end(), what)); }
    int GuideSounds() { return SoundManager::Instance().EffectOverlapCount("living_1_glass_guide"); }
};

TEST_F(SceneMNGTest, StartBehindTheLoadingScreenWaitsTwoSecondsThenStartsTheMusic) {
    Arrive("living_contents");
    CommonOwn::LoadScene("sofa", false);
    engine_.Step(3);  // the load, then the start hook
    ASSERT_EQ(engine_->ActiveSceneName(), "sofa");
    EXPECT_EQ(events_, (std::vector<std::string>{"BeforeFade"})) << "no NoLoadingScreenAdditional";
    EXPECT_EQ(MusicCount(), 0) << "no music in BeforeFade";
    EXPECT_TRUE(Blocked());
    // With the three frames above, 1.9 s is still short of two seconds, and the next 0.2 s passes
    // it. Together the two checks pin the wait from both sides.
    engine_.StepSeconds(1.9);
    EXPECT_EQ(Count("AfterFade"), 0);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(Count("AfterFade"), 1);
    EXPECT_TRUE(MusicPlaying("bgm_run"));
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
}

TEST_F(SceneMNGTest, StartByFadeKeepsTheSameMusicAndReplacesAnotherBeforeTheFadeIn) {
    struct Case {
        const char* from;
        const char* to;
        bool sameMusic;
    };
    for (const Case c : {Case{"living_contents", "kitchen_contents", true}, Case{"pot", "sun", false}}) {
        SCOPED_TRACE(c.to);
        Arrive(c.from);
        // Kept to compare addresses after the load: the same source object under the shared key
        // shows that the music ran on instead of being started anew.
        auto* before = SoundManager::Instance().GetBGMByKey(Controller()->bgmKey);
        ASSERT_NE(before, nullptr);
        // A copy, because the controller holding the key goes away with the scene being left.
        const std::string oldKey = Controller()->bgmKey;
        CommonOwn::LoadScene(c.to, false);
        // Unlike behind the loading screen, the load comes only after the fade out, so a second
        // has to pass before the few frames for the load and the start hook.
        engine_.StepSeconds(1.0);
        engine_.Step(3);
        ASSERT_EQ(engine_->ActiveSceneName(), c.to);
        // The base BeforeFade ends with NoLoadingScreenAdditional; the override notes itself after the base.
        EXPECT_EQ(events_, (std::vector<std::string>{"NoLoadingScreenAdditional", "BeforeFade"}));
        const std::string newKey = Controller()->bgmKey;
        EXPECT_EQ(MusicCount(), 1);
        EXPECT_TRUE(MusicPlaying(newKey)) << "playing before the screen opens";
        if (c.sameMusic) EXPECT_EQ(SoundManager::Instance().GetBGMByKey(newKey), before) << "no restart";
        else EXPECT_FALSE(MusicPlaying(oldKey));
        EXPECT_GT(FadeAlpha(), 0.9f);
        EXPECT_TRUE(Blocked());
        engine_.StepSeconds(1.05);
        EXPECT_EQ(Count("AfterFade"), 1);
        EXPECT_FLOAT_EQ(FadeAlpha(), 0);
        EXPECT_FALSE(Blocked());
    }
}

TEST_F(SceneMNGTest, IdleHintPlaysFourSecondsAfterTheLastArmAndThenEveryFourPointEight) {
    Arrive("sofa");
    RecordingScene& scene = *Controller();
    scene.SetNonTouchSequence();
    engine_.StepSeconds(1);
    scene.SetNonTouchSequence();  // exactly one hint, counted from here
    // The first arm alone would have fired at 4.0 s; now it is 4.9 s after it and 3.9 s after the
    // second. A count of zero shows that arming again replaced the earlier hint.
    engine_.StepSeconds(3.9);
    EXPECT_EQ(scene.guidePlays, 0);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(scene.guidePlays, 1);
    EXPECT_EQ(GuideSounds(), 1);
    // Counted from the last arm this is 8.6 s, just before the second hint at 4 + 4.8 = 8.8 s; the
    // next step reaches 8.9 s.
    engine_.StepSeconds(4.8 - 0.3);
    EXPECT_EQ(scene.guidePlays, 1);
    engine_.StepSeconds(0.3);
    EXPECT_EQ(scene.guidePlays, 2);
    engine_.StepSeconds(4.8);
    EXPECT_EQ(scene.guidePlays, 3);
}

TEST_F(SceneMNGTest, PressDuringThePulseLeavesTheToolAtRestAndSilencesTheHint) {
    Arrive("sofa");
    RecordingScene& scene = *Controller();
    scene.SetNonTouchSequence();
    engine_.StepSeconds(4.3);  // inside the first 0.2 s swell
    ASSERT_EQ(scene.guidePlays, 1);
    EXPECT_GT(Tool()->LocalScale().x, 1.01f);
    scene.KillNonTouchSequence();  // what a tool does when pressed
    EXPECT_FLOAT_EQ(Tool()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Tool()->LocalScale().y, 1);
    // Repeats would have come at 8.8 s and 13.6 s, both inside these ten seconds, so an unchanged
    // count shows the whole cycle is dead and not just the current pulse.
    engine_.StepSeconds(10);
    EXPECT_EQ(scene.guidePlays, 1);
    EXPECT_FLOAT_EQ(Tool()->LocalScale().x, 1);
    scene.KillNonTouchSequence();  // nothing armed: nothing happens
    EXPECT_FALSE(scene.nonTouchSequence.IsActive());
}

TEST_F(SceneMNGTest, SetStepKillsTheArmedHint) {
    Arrive("sofa");
    RecordingScene& scene = *Controller();
    scene.SetNonTouchSequence();
    // A handle to this very tween, so it can still be asked about after SetStep, whatever the
    // member holds by then.
    const engine::Tween armed = scene.nonTouchSequence;
    scene.SetStep(3);
    EXPECT_EQ(scene.nStep, 3);
    EXPECT_FALSE(armed.IsActive());
    engine_.StepSeconds(6);
    EXPECT_EQ(scene.guidePlays, 0);
}

TEST_F(SceneMNGTest, BackLeavesTheActivityNotDoneAndSkipCountsItDone) {
    Arrive("sofa");
    // Set beforehand so that the false read after the back press must have been written by it.
    DataMNG::STAGE_CLEAR = true;
    Controller()->SetNonTouchSequence();
    Controller()->OnBackButtonPressed("living_contents");
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    EXPECT_EQ(DataMNG::STAGE_FROM, 1);
    EXPECT_FALSE(LoadingScreenUp()) << "back to the hub fades";
    // A skip pressed during that load still writes STAGE_CLEAR; the load itself is ignored.
    Controller()->SkipScene("kitchen_contents");
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    engine_.StepSeconds(1.2);
    EXPECT_EQ(engine_->ActiveSceneName(), "living_contents");

    Arrive("sofa");
    Controller()->SetNonTouchSequence();
    // Same destination as the back press above, but a skip goes behind the loading screen where
    // back uses the fade.
    Controller()->SkipScene("living_contents");
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    EXPECT_TRUE(LoadingScreenUp());
    engine_.StepSeconds(1);
    EXPECT_EQ(engine_->ActiveSceneName(), "living_contents");
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    EXPECT_EQ(DataMNG::STAGE_FROM, 1);
}

// Passing the class to SceneInstance as its own parameter is what makes Instance() return a
// CountedScene pointer.
class CountedScene : public SceneMNG, public SceneInstance<CountedScene> {};

TEST_F(SceneMNGTest, SceneInstanceIsSearchedAgainAfterItsSceneIsGone) {
    engine_->RegisterScene("counted", [](engine::Scene& scene) { scene.CreateObject("c").AddComponent<CountedScene>(); });
    engine_.LoadNow("counted");
    CountedScene* first = CountedScene::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CountedScene::Instance(), first);
    engine_.LoadNow("sofa");
    EXPECT_EQ(CountedScene::Instance(), nullptr);
    engine_.LoadNow("counted");
    CountedScene* second = CountedScene::Instance();
    ASSERT_NE(second, nullptr);
    // Compared with a fresh search and not with `first`, since a new object may be given the
    // address of the destroyed one.
    EXPECT_EQ(second, engine_->FindFirst<CountedScene>());
}

}  // namespace
}  // namespace lumeko::testing
