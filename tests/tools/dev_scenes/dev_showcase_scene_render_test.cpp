#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"
#include "tools/dev_scenes/dev_showcase_scene.h"

namespace lumeko::testing {
namespace {

// Plays the showcase for a few seconds offscreen: every part is alive and drawn.
TEST(DevShowcaseSceneTest, EveryPartShowsAndMoves) {
    std::string why;
    if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
    TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    auto& render = engine::RenderSystem::Install(*engine, settings);
    if (!render.CanDraw()) GTEST_SKIP() << "no OpenGL context";
    engine->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    tools::RegisterDevShowcaseScene(*engine);
    engine.LoadNow("dev_showcase");
    engine.Step(30);

    auto* skeleton = engine->FindFirst<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    const std::string first = skeleton->CurrentAnimationName(0);
    engine.StepSeconds(3.0);
    EXPECT_NE(skeleton->CurrentAnimationName(0), first) << "the character moves on to its next animation";
    auto* particles = engine->FindFirst<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->ParticleCount(), 10);
    EXPECT_EQ(engine->ActiveScene().Root(0)->Name(), "Main Camera");

    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    auto* camera = engine->FindFirst<engine::Camera>();
    int textInk = 0;
    // Count strongly coloured pixels along the three text rows (background is a pale beige).
    for (float y : {2.6f, 1.8f, 1.0f}) {
        int ink = 0;
        for (float x = 0.5f; x < 5.5f; x += 0.02f) {
            const engine::Vec3 s = camera->WorldToScreen({x, y, 0});
            const engine::Rgba8 p = frame.At(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
            if (p.r < 200 || p.g < 180 || p.b < 150) ++ink;
        }
        EXPECT_GT(ink, 10) << "text at y=" << y;
        textInk += ink;
    }
    EXPECT_GT(textInk, 60);
}

}  // namespace
}  // namespace lumeko::testing
