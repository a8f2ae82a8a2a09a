#pragma once

#include <string>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace lumeko::testing {

/// An offscreen render system of `width` x `height` on `engine`, under the virtual display.
/// Null, with the reason in `why`, when there is no display or no OpenGL context: the caller
/// skips its test (GTEST_SKIP() << why).
engine::RenderSystem* InstallOffscreenRender(engine::Engine& engine, std::string& why, int width = 1280,
                                             int height = 720);

/// The last drawn frame (a test failure when it cannot be read). With LUMEKO_SCREENSHOT_DIR set
/// and a `screenshot` name, the frame is also saved there as that PNG file.
engine::Image ReadFrame(engine::RenderSystem& render, const std::string& screenshot = "");

/// The pixel of `frame` under a world point seen by the engine's main camera.
engine::Rgba8 PixelAtWorld(engine::Engine& engine, const engine::Image& frame, engine::Vec2 world);

}  // namespace lumeko::testing
