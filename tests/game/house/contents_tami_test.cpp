/*
 * Tests the lead character alone, on a bare object and without the hub scene. Set-up builds the
 * skeleton and rendering components and starts the idle loop; the tests then call the character's
 * methods and sample animation names and live sounds as simulated time passes. The award test
 * instead checks the shared progress against its stored copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/core/rendering_object.h"
#include "game/house/contents_tami.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

class ContentsTamiTest : public GameCoreTest {
protected:
    void SetUp() override {
        Store();
        // Sound data is loaded before the character exists, because the idle loop begun by the
        // first step plays sounds by key.
        SoundManager::Instance().LoadAndInitSoundSourceData();
        engine::Object& object = engine_->CreateObject("tami");
        object.AddComponent<engine::SkeletonAnimation>().SetDataPath("04_contents_select/source/tami/contents_tami");
        object.AddComponent<engine::SkeletonRenderer>();
        auto& rendering = object.AddComponent<RenderingObject>();
        tami_ = &object.AddComponent<ContentsTami>();
        // The link to the rendering component is made by hand here and must be in place before the
        // step that runs the start hook.
        tami_->rendering = &rendering;
        engine_.Step();  // the start hook begins the idle loop
    }
    /// The animation at each of the next `seconds` whole seconds, sampled just after each second.
    std::vector<std::string> Timeline(int seconds) {
        std::vector<std::string> clips;
        // The small offset keeps the samples away from the whole seconds, where one clip gives way
        // to the next.
        engine_.StepSeconds(0.05);
        for (int s = 0; s < seconds; ++s) {
            // The suffix puts clip and sound into one string, so a single comparison checks that
            // they coincide.
            clips.push_back(tami_->rendering->GetAnimationName() + (IdleSound() ? "+sound" : ""));
            engine_.StepSeconds(1);
        }
        return clips;
    }
    bool IdleSound() { return SoundManager::Instance().GetEffectByKey("contents_tami_idle_02") != nullptr; }

    ContentsTami* tami_ = nullptr;
};

TEST_F(ContentsTamiTest, IdleLoopPlaysFiveIdle01AndTwoIdle02WithTheirSoundEverySevenSeconds) {
    // Restarts the loop so that the first sample falls on its beginning; 14 samples then cover two
    // rounds of 5 + 2 seconds.
    tami_->Refresh();
    const std::vector<std::string> once = {"idle_01", "idle_01", "idle_01", "idle_01", "idle_01",
                                           "idle_02+sound", "idle_02+sound"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Timeline(14), twice);
}

TEST_F(ContentsTamiTest, QuietLoopAfterTheEndingHasNoIdle02UntilTheSadClip) {
    (void)tami_->PlayEnding();
    engine_.StepSeconds(0.05);
    EXPECT_EQ(tami_->rendering->GetAnimationName(), "ending");
    engine_.StepSeconds(2);
    // Eleven samples are longer than a full seven-second round, so an idle_02 from the normal loop
    // could not be missed.
    for (const std::string& clip : Timeline(11)) EXPECT_EQ(clip, "idle_01");
    (void)tami_->PlaySad();
    engine_.StepSeconds(0.05);
    EXPECT_EQ(tami_->rendering->GetAnimationName(), "idle_03");
    // Waits out the sad clip, so that the samples begin with the idle loop. Index 5 is the sixth
    // second, the first one with idle_02.
    engine_.StepSeconds(1.67);
    const std::vector<std::string> after = Timeline(7);
    EXPECT_EQ(after[5], "idle_02+sound") << "the full loop is back";
}

TEST_F(ContentsTamiTest, OnlyTheTwoHappyClipsHaveSounds) {
    struct Case {
        const char* clip;
        const char* key;
    };
    for (const Case c : {Case{"happy_01", "contents_tami_happy_01"}, Case{"happy_02", "contents_tami_happy_02"}}) {
        tami_->PlaySoundEffect(c.clip);
        EXPECT_NE(SoundManager::Instance().GetEffectByKey(c.key), nullptr) << c.clip;
    }
    // Clears the sounds of the happy clips and lets a frame pass, so they are not counted below.
    SoundManager::Instance().StopAllEffect();
    engine_.Step();
    tami_->PlaySoundEffect("worry_01");
    engine::Object* effects = SoundManager::Instance().Root(Norvu::Module::Sound::ESoundType::Effect);
    int live = 0;
    // A null root counts as no sound, and inactive children are left out.
    for (int i = 0; effects != nullptr && i < effects->ChildCount(); ++i)
        if (effects->Child(i)->ActiveSelf()) ++live;
    EXPECT_EQ(live, 0);
}

TEST_F(ContentsTamiTest, PlaygroundAwardSavesAtOnceAndTheLastStickerCompletesTheSet) {
    DataMNG& data = DataMNG::Instance();
    data.listSticker.clear();
    // Ids 0 to 40 are owned, so awarding 41 brings the list to 42 and completes the set.
    for (int id = 0; id < 41; ++id) data.listSticker.push_back(id);
    (void)tami_->Clear(true, 41, {});
    // Parsed from the store into a separate object, so the checks see what was saved and not the
    // live instance.
    DataMNG stored;
    ASSERT_TRUE(DataMNG::FromJson(Store().GetString(DataMNG::kPreferenceKey), stored));
    EXPECT_EQ(stored.listSticker.size(), 42u);
    EXPECT_TRUE(stored.allStickerGet);

    int freed = 0;
    // -1 means no award: the tween has no length, yet the callback must still run, exactly once,
    // or the hub would stay blocked.
    const engine::Tween none = tami_->Clear(true, -1, [&freed] { ++freed; });
    EXPECT_NEAR(none.Duration(), 0, 1e-4f);
    engine_.Step(2);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(DataMNG::Instance().listSticker.size(), 42u);
}

}  // namespace
}  // namespace lumeko::testing
