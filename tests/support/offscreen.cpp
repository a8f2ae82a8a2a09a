#include "tests/support/offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "tests/support/display.h"

namespace lumeko::testing {

engine::RenderSystem* InstallOffscreenRender(engine::Engine& engine, std::string& why, int width,
                                             int height) {
    if (!EnsureDisplay(why)) {
        why = "no display for render tests: " + why;
        return nullptr;
    }
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    settings.width = width;
    settings.height = height;
    engine::RenderSystem& render = engine::RenderSystem::Install(engine, settings);
    if (render.Mode() != engine::RenderMode::Offscreen || !render.CanDraw()) {
        why = "no OpenGL 3.3 core context";
        return nullptr;
    }
    return &render;
}

engine::Image ReadFrame(engine::RenderSystem& render, const std::string& screenshot) {
    engine::Image frame;
    EXPECT_TRUE(render.ReadPixels(frame));
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR"); dir != nullptr && !screenshot.empty()) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + screenshot));
    }
    return frame;
}

engine::Rgba8 PixelAtWorld(engine::Engine& engine, const engine::Image& frame, engine::Vec2 world) {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine);
    EXPECT_NE(camera, nullptr);
    if (camera == nullptr)
        return {};
    const engine::Vec2 px = camera->WorldToScreen(engine::Vec3(world)).XY();
    return frame.At(static_cast<int>(px.x), frame.height - 1 - static_cast<int>(px.y));
}

}  // namespace lumeko::testing
