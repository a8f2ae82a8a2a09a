/*
 * Plays the intro scene and checks the watched flag in the store, the skip button, the sounds and
 * the moment the hub load begins. Start() loads the scene and runs its start hook; the tests then
 * step time and read the loading flag, the active scene and the live sounds. Viewings are linked
 * through DataMNG and its stored copy, so introWatched has to hold the wanted value before Start()
 * runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/rendering_object.h"
#include "game/house/intro_scene.h"
#include "tests/game/house/house_fixture.h"

namespace lumeko::testing {
namespace {

constexpr const char* kIntroSounds[] = {"intro_tami", "narr_clean_02", "intro_family"};

class IntroSceneTest : public HouseTest {
protected:
    // The reference belongs to the loaded scene; the tests stop using it once the hub has taken
    // over.
    IntroScene& Start() {
        // The home scene that leads here has installed the sound table.
        SoundManager::Instance().LoadAndInitSoundSourceData();
        engine_.LoadNow(IntroScene::kSceneName);
        engine_.Step();  // the start hook
        IntroScene* intro = engine_->FindFirst<IntroScene>();
        EXPECT_NE(intro, nullptr);
        return *intro;
    }
    bool SkipShown(IntroScene& intro) { return intro.buttonSkip->ActiveSelf(); }
};

TEST_F(IntroSceneTest, FirstViewingHasNoSkipSavesWatchedAtOnceAndLoadsTheHubASecondBeforeTheEnd) {
    ASSERT_FALSE(DataMNG::Instance().introWatched);
    IntroScene& intro = Start();
    EXPECT_FALSE(SkipShown(intro));
    EXPECT_TRUE(Stored().introWatched);
    EXPECT_EQ(intro.tami->GetAnimationName(), "clean");
    for (const char* key : kIntroSounds) EXPECT_TRUE(Live(ESoundType::Effect, key)) << key;
    const float length = intro.tami->GetAnimationEnd();
    ASSERT_GT(length, 1);
    // Stops 0.1 s short of the load, and the next 0.2 s cross it: with a 10 s animation the load
    // is due at 9 s and the checks fall at 8.9 s and 9.1 s.
    engine_.StepSeconds(length - 1 - 0.1f);
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
    engine_.StepSeconds(0.2);
    EXPECT_TRUE(CommonOwn::SCENE_LOADING);
    EXPECT_FALSE(LoadingScreenUp()) << "a white fade";
    engine_.StepSeconds(1.1);
    ASSERT_EQ(engine_->ActiveSceneName(), ContentsSelect::kSceneName);
    // Has to be read before the next steps: the marker is -2 on arrival and back at -1 once the
    // hub has run for another 1.1 s.
    EXPECT_EQ(DataMNG::STAGE_FROM, -2);
    EXPECT_FALSE(Live(ESoundType::Effect, "intro_family"));
    engine_.StepSeconds(1.1);
    EXPECT_TRUE(Live(ESoundType::Narration, "narr_clean_04")) << "the hub greets an arrival from the start";
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
}

TEST_F(IntroSceneTest, SecondViewingShowsSkipAndASkipLoadsTheHubAtOnceStoppingTheIntroSounds) {
    // Set in memory before the scene loads, because the start hook decides whether the button
    // shows.
    DataMNG::Instance().introWatched = true;
    IntroScene& intro = Start();
    ASSERT_TRUE(SkipShown(intro));
    engine_.StepSeconds(1);
    intro.Skip();
    EXPECT_TRUE(CommonOwn::SCENE_LOADING);
    EXPECT_FALSE(LoadingScreenUp());
    engine_.StepSeconds(1.1);
    EXPECT_EQ(engine_->ActiveSceneName(), ContentsSelect::kSceneName);
    for (const char* key : kIntroSounds) EXPECT_FALSE(Live(ESoundType::Effect, key)) << key;
}

TEST_F(IntroSceneTest, AppClosedDuringTheFirstViewingShowsSkipNextTime) {
    Start();
    engine_.StepSeconds(2);
    engine_.LoadNow("3.Home");  // the app is gone; only the store remains
    // Replaces the data in memory with the stored copy, as a restart would. After 2 s the intro
    // has not ended, so the flag survives just because it was saved at the start.
    DataMNG::Instance() = Stored();
    IntroScene& again = Start();
    EXPECT_TRUE(SkipShown(again));
}

// The wait is the animation length minus one second, here 0.5 - 1 = -0.5, so no time has to pass
// before the load.
TEST_F(IntroSceneTest, AnIntroShorterThanOneSecondLoadsTheHubOnTheNextFrame) {
    engine_->RegisterScene("intro_short", [](engine::Scene& scene) {
        auto& intro = scene.CreateObject("IntroScene").AddComponent<IntroScene>();
        engine::Object& tami = scene.CreateObject("tami");
        // The animation has to be called "clean", the name the intro plays on this object.
        tami.AddComponent<engine::SkeletonAnimation>(
            engine::ParseSkeletonData(R"({"name":"short","animations":[{"name":"clean","duration":0.5}]})"));
        intro.tami = &tami.AddComponent<RenderingObject>();
        intro.buttonSkip = &scene.CreateObject("skip");
    });
    engine_.LoadNow("intro_short");
    engine_.Step();  // the start hook; the wait is not positive
    EXPECT_EQ(engine_->ActiveSceneName(), "intro_short");
    engine_.Step();  // the routine resumes and asks for the hub, which this test's scene kind loads at once
    EXPECT_EQ(engine_->ActiveSceneName(), ContentsSelect::kSceneName);
}

}  // namespace
}  // namespace lumeko::testing
