/*
 * Follows a round trip between a hub scene and an activity scene. Going in is hidden by the
 * loading sprite and coming back by a fade to white. At fixed times the test reads one corner
 * pixel, the active scene's name and the touch block, so the waits are tied to the length of the
 * transitions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/image.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_scene_change_scene.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::ScreenEffect::ScreenEffectManager;

// Each scene has its own plain colour at this corner, which tells whether the hub, the activity or
// a cover is on show.
engine::Rgba8 Corner(const engine::Image& frame) { return frame.At(1270, frame.height - 11); }

void MaybeSave(engine::RenderSystem& render, const char* name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
    }
}

TEST_F(DevSceneTest, DevSceneChangeGoesInBehindTheLoadingScreenAndBackByTheWhiteFade) {
    // These are static values that outlive a scene, so an earlier test in the same process could
    // leave them set.
    DataMNG::ResetHandOverValues();
    CommonOwn::SCENE_LOADING = false;
    Load(tools::RegisterDevSceneChangeScene, "dev_scene_change_contents");
    engine_.StepSeconds(1.5);
    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_scene_change_hub.png");
    // Also the reference for the end of the trip, where the hub must look the same again.
    const engine::Rgba8 hubSky = Corner(frame);
    EXPECT_TRUE(Near(hubSky, {140, 184, 237, 255}, 12)) << "the hub's blue, the fade-in is over";
    EXPECT_FALSE(ScreenEffectManager::Instance().IsTouchBlocked());

    ASSERT_TRUE(tools::DevSceneChangeRun(*engine_, "Play"));
    // Chosen to fall inside the transition: the activity is already the active scene, but the
    // loading sprite still hides it.
    engine_.StepSeconds(0.8);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_scene_change_loading.png");
    EXPECT_EQ(engine_->ActiveSceneName(), "dev_scene_change");
    EXPECT_TRUE(ScreenEffectManager::Instance().GetLoadingSprite().Owner().ActiveSelf());
    EXPECT_FALSE(Near(Corner(frame), {153, 217, 140, 255}, 12)) << "the activity is still covered";
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the dev hub has no index";

    engine_.StepSeconds(2.5);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_scene_change_activity.png");
    EXPECT_TRUE(Near(Corner(frame), {153, 217, 140, 255}, 12)) << "the activity's green";
    EXPECT_FALSE(ScreenEffectManager::Instance().IsTouchBlocked());
    EXPECT_NE(Norvu::Module::Sound::SoundManager::Instance().GetBGMByKey("bgm_run"), nullptr);

    ASSERT_TRUE(tools::DevSceneChangeRun(*engine_, "Back"));
    engine_.StepSeconds(0.7);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_scene_change_fade.png");
    const engine::Rgba8 fading = Corner(frame);
    // Neither scene's own colour passes this pair of checks. The hub's red is about 140, and the
    // activity has about 153 red and 140 blue, so values above 200 in both mean that the white is
    // covering the picture.
    EXPECT_GT(fading.r, 200) << "turning white";
    EXPECT_GT(fading.b, 200);
    // Lets the fade finish before the hub's name and colour are checked.
    engine_.StepSeconds(2.5);
    ASSERT_TRUE(render_->ReadPixels(frame));
    EXPECT_EQ(engine_->ActiveSceneName(), "dev_scene_change_contents");
    EXPECT_TRUE(Near(Corner(frame), hubSky, 12)) << "back in the hub, uncovered";
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

}  // namespace
}  // namespace lumeko::testing
