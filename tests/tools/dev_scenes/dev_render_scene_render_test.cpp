#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_render_scene.h"

namespace lumeko::testing {
namespace {

// Runs the developer scene at full size; LUMEKO_SCREENSHOT=<path> also saves the frame there.
TEST_F(DevSceneTest, DevRenderDrawsAtFullSize) {
    Load(tools::RegisterDevRenderScene, "dev_render");
    auto& engine = engine_;
    auto& render = *render_;
    engine.Step(90);

    EXPECT_GE(render.Stats().renderers, 15);
    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    auto at = [&](engine::Vec2 world) { return At(frame, world); };
    EXPECT_TRUE(Near(at({0, 3.4f}), engine::ToRgba8({0.82f, 0.90f, 0.96f, 1}))) << "background";
    EXPECT_TRUE(Near(at({-3.4f, 1.5f}), {40, 90, 230, 255})) << "blue disc on top";
    EXPECT_TRUE(Near(at({-5.9f, 1.7f}), {90, 60, 140, 255})) << "panel frame";
    // The mask sits at x = -3 + 2 sin(0.9 t) after 1.5 s; stripes there, plain band far from it.
    const float maskX = -3.0f + 2.0f * std::sin(static_cast<float>(engine->Time().Time()) * 0.9f);
    const engine::Rgba8 inMask = at({maskX, -1.2f});
    EXPECT_FALSE(Near(inMask, {120, 140, 170, 255}, 10)) << "stripes inside the mask";
    const float farX = maskX > -3.0f ? -5.7f : -0.3f;
    EXPECT_TRUE(Near(at({farX, -1.2f}), {120, 140, 170, 255})) << "band outside the mask";

    if (const char* path = std::getenv("LUMEKO_SCREENSHOT")) {
        EXPECT_TRUE(render.SaveScreenshot(path));
    }
}

}  // namespace
}  // namespace lumeko::testing
