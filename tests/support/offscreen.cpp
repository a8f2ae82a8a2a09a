/*
 * Sets up rendering without a window and looks up drawn pixels by world position. The display has
 * to exist before the render system is installed, and a system that cannot draw is reported as
 * null with a reason.
 */
#include "tests/support/offscreen.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "tests/support/display.h"

namespace lumeko::testing {

engine::RenderSystem* InstallOffscreen(engine::Engine& engine, std::string& why) {
    if (!EnsureDisplay(why)) return nullptr;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    engine::RenderSystem& render = engine::RenderSystem::Install(engine, settings);
    if (render.CanDraw()) return &render;
    why = "no OpenGL context";
    return nullptr;
}

engine::Rgba8 PixelUnder(const engine::Image& frame, engine::Vec2 world) {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine::Engine::Current());
    if (camera == nullptr) return {};
    const engine::Vec3 s = camera->WorldToScreen(engine::Vec3(world));
    // Read-back rows run from the bottom of the screen.
    return frame.At(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
}

}  // namespace lumeko::testing
