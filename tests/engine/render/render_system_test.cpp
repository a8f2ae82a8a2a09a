/*
 * Covers what the render system and its helpers do when no picture can be made, and how a trail
 * keeps its points. Headless mode must run scenes as usual, with drawing, pixel reads and
 * screenshots turned into harmless refusals. The trail test installs no render system at all,
 * since points are collected as the engine steps and can be counted without drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

TEST(RenderSystemTest, HeadlessRunsScenesWithoutDrawing) {
    TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Headless;
    auto& render = engine::RenderSystem::Install(*engine, settings);
    EXPECT_EQ(engine->FindService<engine::RenderSystem>(), &render);
    EXPECT_FALSE(render.CanDraw());
    engine->CreateObject("camera").AddComponent<engine::Camera>();
    engine->CreateObject("sprite").AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
    engine.Step(3);
    // The scene has a camera and a sprite, so the zero comes from the mode and not from an empty
    // scene.
    EXPECT_EQ(render.Stats().drawCalls, 0);
    engine::Image image;
    EXPECT_FALSE(render.ReadPixels(image));
    // Starts capturing here, so the message found below comes from the refused screenshot and not
    // from the setup.
    LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("screenshot"));
}

// A window that cannot be made must not stop the game: it logs and runs headless.
TEST(RenderSystemTest, NoVideoFallsBackToHeadless) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    TestEngine engine;
    LogCapture log;
    auto& render = engine::RenderSystem::Install(*engine, {});
    // Put back before the checks, so later tests in this process see the driver they started with.
    // A variable that was not set is removed again, as an empty value is not the same as none.
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_EQ(render.Mode(), engine::RenderMode::Headless);
    EXPECT_TRUE(log.Contains("running headless"));
    // The default width is still reported, so code that asks for the size works without a window.
    EXPECT_EQ(render.Width(), 1280);
    engine.Step(2);
    EXPECT_FALSE(engine->QuitRequested());
}

TEST(RenderSystemTest, SavePngRefusesEmptyAndUnwritable) {
    LogCapture log;
    EXPECT_FALSE(engine::SavePng(engine::Image{}, "/tmp/lumeko_empty.png"));
    // Directories cannot be created under /proc, so this path fails even for a privileged user.
    EXPECT_FALSE(engine::SavePng(engine::Image(2, 2), "/proc/lumeko/shot.png"));
    // One line for each refusal: failing silently or logging twice would both break this.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(TrailRendererTest, PointsExpireAndRespectTheMinimumDistance) {
    TestEngine engine;
    engine::Object& o = engine->CreateObject("mover");
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.25f);
    trail.SetMinVertexDistance(0.5f);
    EXPECT_EQ(trail.PointCount(), 1) << "the start position";

    // Ten steps of 0.1 take 10 / 60 = 0.17 s, less than the trail's 0.25 s, so nothing expires
    // yet. The minimum distance of 0.5 drops the positions in between.
    for (int i = 0; i < 10; ++i) {
        o.SetPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        engine.Step();
    }
    EXPECT_EQ(trail.PointCount(), 3) << "kept at 0, 0.5 and 1.0 only";

    // 0.3 s without moving is longer than the trail's time, yet an emitting trail keeps one point
    // at the object.
    engine.StepSeconds(0.3);
    EXPECT_EQ(trail.PointCount(), 1) << "the moving points expired; only where it stands now";

    trail.SetEmitting(false);
    // The jump is far beyond the minimum distance, so a trail that still emitted would add a point
    // here.
    o.SetPosition({5, 0, 0});
    engine.StepSeconds(0.3);
    EXPECT_EQ(trail.PointCount(), 0) << "not emitting: the last point expired, none added";
    trail.SetEmitting(true);
    engine.Step();
    EXPECT_EQ(trail.PointCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

}  // namespace
}  // namespace lumeko::testing
