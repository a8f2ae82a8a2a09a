/*
 * Tests the tables that classify scenes by name, and the loader that changes from one scene to
 * another. The table tests call the lookups directly. The loader tests arrive in a scene, call
 * LoadScene and follow the change: touch is blocked, a loading screen or a fade covers the view,
 * the new scene becomes active, and touch comes back. The loading flag and the stage values are
 * static and outlive a scene, so they are set again before each change that checks them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/builders.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

TEST(CommonOwnTables, SceneTypes) {
    struct Case {
        const char* name;
        bool back;
        int type;
    };
    // The names giving type 2 are matched whole and by case, so "Reward" and "contents_select2"
    // miss, and going back does not alter the type of "reward". A name containing "_contents"
    // gives 1 going forward. The remaining names give 0 going forward, while "sofa" and the empty
    // name give 1 going back.
    const Case cases[] = {
        {"kitchen_contents", false, 1},
        {"sofa", true, 1},
        {"sofa", false, 0},
        {"reward", true, 2},
        {"contents_select", false, 2},
        {"intro", false, 2},
        {"Reward", false, 0},
        {"mini_ending", false, 0},
        {"my_contents_x", false, 1},
        {"_Contents", false, 0},
        {"contents_select2", false, 0},
        {"", true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonOwn::GetSceneType(c.name, c.back), c.type) << c.name << " " << c.back;
}

TEST(CommonOwnTables, SceneIndices) {
    // The position in this array is the expected index, so the order is part of the check: "sun"
    // is 0, "sofa" is 1 and "pool" is 17.
    const char* activities[] = {"sun",           "sofa",    "frame",   "shelf",  "table",     "fridge",
                                "toilet",        "bathtub", "hanging", "makeup", "bed_cover", "closet",
                                "kidsBookShelf", "tent",    "board",   "tree",   "dogOut",    "pool"};
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(CommonOwn::GetSceneIndex(activities[i]), i) << activities[i];
    const char* hubs[] = {"living_contents", "kitchen_contents", "bathroom_contents",
                          "bed_contents",    "kids_contents",    "garden_contents"};
    // Hubs count up from 101, so "living_contents" is 101 and "garden_contents" is 106. The
    // selection scene has 100.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(CommonOwn::GetSceneIndex(hubs[r]), 101 + r) << hubs[r];
    EXPECT_EQ(CommonOwn::GetSceneIndex("contents_select"), 100);
    EXPECT_EQ(CommonOwn::GetSceneIndex("intro"), -2);
    // Names without an index give -1, among them scenes the loader tests really use, such as "pot"
    // and "reward". The capital in "Sofa" is enough to miss the table.
    for (const char* other :
         {"pot", "dishWash", "box", "rug", "dogIn", "mini_ending", "3.Home", "reward", "Sofa", ""})
        EXPECT_EQ(CommonOwn::GetSceneIndex(other), -1) << other;
}

// What covers the screen during a change: a loading screen with one of two backgrounds, or a plain
// fade.
enum class Transition { Loading0, Loading1, Fade };

/// Scenes with recording controllers; hubs and the house play "bgm_contents", activities
/// "bgm_run", the pot chain "bgm_cutting".
class SceneLoaderTest : public GameCoreTest {
protected:
    void SetUp() override {
        Store();
        for (const char* hub : {"contents_select", "living_contents", "kitchen_contents", "reward", "intro"})
            AddScene(hub, "bgm_contents");
        for (const char* activity : {"sofa", "frame", "mini_ending"})
            AddScene(activity, "bgm_run");
        for (const char* chain : {"pot", "sun"})
            AddScene(chain, "bgm_cutting");
    }
    /// Arrives in `name` and lets its opening finish.
    void Arrive(const std::string& name) {
        engine_.LoadNow(name);
        engine_.StepSeconds(3);
        // LoadNow goes straight to the engine, so the loader's static flag is cleared by hand;
        // left over from an earlier change, it would make the next LoadScene do nothing.
        CommonOwn::SCENE_LOADING = false;
        ASSERT_FALSE(Blocked());
    }
    // Has to be asked while the change is still running. Without a loading screen the answer is
    // Fade, and a background other than 0 counts as Loading1.
    Transition Seen() {
        if (LoadingScreenUp())
            return LoadingBackground() == 0 ? Transition::Loading0 : Transition::Loading1;
        return Transition::Fade;
    }
};

// One scene change with the state before it and the state expected right after the call. stageFrom
// is the index of the scene being left, such as 101 for "living_contents" and -1 for "pot".
struct LoadCase {
    const char* from;
    const char* to;
    bool back;
    bool clearBefore;
    int stageFrom;
    bool clearAfter;
    Transition transition;
};

TEST_F(SceneLoaderTest, EveryKindOfSceneChange) {
    // The direction matters as much as the names: "sofa" to "living_contents" shows a loading
    // screen going forward but fades going back. A set clear flag survives finishing an activity,
    // leaving "mini_ending" and reloading the same scene, and is dropped in the other changes that
    // start with it set. It does not turn true where it was false.
    const LoadCase cases[] = {
        {"living_contents", "sofa", false, true, 101, false, Transition::Loading0},  // hub button
        {"sofa", "living_contents", false, true, 1, true, Transition::Loading1},     // finish
        {"sofa", "living_contents", true, false, 1, false, Transition::Fade},        // back to the hub
        {"pot", "living_contents", true, false, -1, false,
         Transition::Fade},                                         // back from a chain's first scene
        {"pot", "sun", false, false, -1, false, Transition::Fade},  // chain's next scene
        {"contents_select", "living_contents", false, true, 100, false, Transition::Fade},
        {"reward", "living_contents", false, true, -1, false, Transition::Fade},
        {"living_contents", "contents_select", true, true, 101, false, Transition::Fade},
        {"intro", "contents_select", false, true, -2, false, Transition::Fade},
        {"sofa", "frame", true, false, 1, false, Transition::Loading0},  // back into a type 0 scene
        {"mini_ending", "contents_select", false, true, -1, true, Transition::Loading1},
        {"contents_select", "contents_select", false, true, 100, true, Transition::Fade},  // reload
        {"sofa", "sofa", false, true, 1, true, Transition::Fade},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Arrive(c.from);
        const std::string musicBefore = Controller()->bgmKey;
        ASSERT_TRUE(MusicPlaying(musicBefore));
        // No case expects 55, so finding the right index afterwards proves that LoadScene wrote
        // it.
        DataMNG::STAGE_FROM = 55;
        DataMNG::STAGE_CLEAR = c.clearBefore;
        CommonOwn::LoadScene(c.to, c.back);
        // These checks run before any engine step, so the flag, the block, the stage values and
        // the cover must be in place when LoadScene returns.
        EXPECT_TRUE(CommonOwn::SCENE_LOADING);
        EXPECT_TRUE(Blocked());
        EXPECT_EQ(DataMNG::STAGE_FROM, c.stageFrom);
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clearAfter);
        EXPECT_EQ(Seen(), c.transition);
        EXPECT_EQ(MusicPlaying(musicBefore), c.transition == Transition::Fade)
            << "loading screens stop the music";
        // A second load while this one runs changes nothing.
        DataMNG::STAGE_FROM = 77;
        // "kitchen_contents" is a registered scene, so only the load already running can be the
        // reason this call is ignored. A changed 77 would mean that it got through.
        CommonOwn::LoadScene("kitchen_contents", false);
        EXPECT_EQ(DataMNG::STAGE_FROM, 77);
        // The new scene must be active 1.2 s after the call; the further 2.5 s let its opening
        // finish before the block and the cover are checked again.
        engine_.StepSeconds(1.2);
        EXPECT_EQ(engine_->ActiveSceneName(), c.to);
        engine_.StepSeconds(2.5);
        EXPECT_FALSE(CommonOwn::SCENE_LOADING);
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(LoadingScreenUp());
        EXPECT_FLOAT_EQ(FadeAlpha(), 0);
        EXPECT_TRUE(MusicPlaying(Controller()->bgmKey));
        // Exactly one piece of music may play, also when both scenes share a key, as
        // "contents_select" and "living_contents" do.
        EXPECT_EQ(MusicCount(), 1);
    }
}

TEST_F(SceneLoaderTest, WhiteFadeCoversBeforeTheLoadAndKeepsProtectedTweens) {
    Arrive("contents_select");
    int keptRan = 0, killedRan = 0;
    // The two delayed calls differ only in this setting. Both are due after 0.5 s, so a count of 0
    // for the second means the loader killed it before that moment.
    engine::tween::DelayedCall(engine_->Tweens(), 0.5f, [&] { ++keptRan; }).SetKeepOnKillAll(true);
    engine::tween::DelayedCall(engine_->Tweens(), 0.5f, [&] { ++killedRan; });
    CommonOwn::LoadScene("living_contents", false);
    engine_.StepSeconds(0.5);
    // Halfway through, the old scene is still active under a partly opaque fade, so the cover
    // comes first and the load after it.
    EXPECT_EQ(engine_->ActiveSceneName(), "contents_select");
    EXPECT_GT(FadeAlpha(), 0.4f);
    EXPECT_EQ(ScreenEffectManager::Instance().GetFade().GetColor().r, 1) << "white";
    engine_.StepSeconds(0.6);
    EXPECT_EQ(engine_->ActiveSceneName(), "living_contents");
    EXPECT_EQ(keptRan, 1);
    EXPECT_EQ(killedRan, 0) << "the loader kills the scene's tweens";
}

TEST_F(SceneLoaderTest, UnknownSceneIsRefusedWithoutBlockingTheGame) {
    Arrive("living_contents");
    LogCapture log;
    CommonOwn::LoadScene("no_such_scene", false);
    // Checked without a step in between: the refusal happens inside the call and leaves neither
    // the loading flag nor a touch block behind.
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(log.Contains("no_such_scene"));
}

TEST_F(SceneLoaderTest, AButtonThatBlockedTouchForAnUnknownSceneGetsTouchBack) {
    Arrive("living_contents");
    // A hub button blocks touch before it asks for its activity; an activity that is not there
    // must not leave the hub untappable.
    Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(true);
    ASSERT_TRUE(Blocked());
    CommonOwn::LoadScene("no_such_scene", false);
    // The loader did not set this block, yet its refusal must lift it.
    EXPECT_FALSE(Blocked());
}

}  // namespace
}  // namespace lumeko::testing
