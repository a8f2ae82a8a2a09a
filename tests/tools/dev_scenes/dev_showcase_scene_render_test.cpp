/*
 * Plays the showcase scene for a few seconds and checks that its skeleton, particles, music and
 * text are all at work. Most checks ask the components themselves; the text is checked in the
 * drawn frame by counting pixels that stand out from the background.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "tools/dev_scenes/dev_showcase_scene.h"

namespace lumeko::testing {
namespace {

// Plays the showcase for a few seconds offscreen: every part is alive and drawn.
TEST_F(DevSceneTest, DevShowcaseShowsAndMovesEveryPart) {
    Load(tools::RegisterDevShowcaseScene, "dev_showcase");
    auto& engine = engine_;
    auto& render = *render_;
    engine.Step(30);

    auto* skeleton = engine->FindFirst<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    const std::string first = skeleton->CurrentAnimationName(0);
    // The name was read after the first thirty frames, so a different one now means that the
    // animation changed during these three seconds.
    engine.StepSeconds(3.0);
    EXPECT_NE(skeleton->CurrentAnimationName(0), first) << "the character moves on to its next animation";
    auto* particles = engine->FindFirst<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->ParticleCount(), 10);
    auto& sound = Norvu::Module::Sound::SoundManager::Instance();
    EXPECT_TRUE(sound.GetExtension().IsPlaying("bgm_contents")) << "the music plays";
    ASSERT_NE(engine->FindService<engine::AudioSystem>(), nullptr);
    // The fixture installs the Null audio backend, and a playing sound must still occupy a voice
    // there.
    EXPECT_GE(engine->FindService<engine::AudioSystem>()->VoicesInUse(), 1);
    EXPECT_EQ(engine->ActiveScene().Root(0)->Name(), "Main Camera");

    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    int textInk = 0;
    // Count strongly coloured pixels along the three text rows (background is a pale beige).
    for (float y : {2.6f, 1.8f, 1.0f}) {
        int ink = 0;
        for (float x = 0.5f; x < 5.5f; x += 0.02f) {
            const engine::Rgba8 p = At(frame, {x, y});
            // One channel under its limit is enough: (230, 170, 200) counts as ink because of its
            // green.
            if (p.r < 200 || p.g < 180 || p.b < 150) ++ink;
        }
        EXPECT_GT(ink, 10) << "text at y=" << y;
        textInk += ink;
    }
    // Stricter than the row checks together, which three rows of eleven pixels would already pass.
    EXPECT_GT(textInk, 60);
}

}  // namespace
}  // namespace lumeko::testing
