#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/image.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace lumeko::testing {

/// Installs an offscreen render system on `engine` under a virtual display, for render tests;
/// null, with the reason in `why`, when there is no display or no OpenGL context to draw with.
engine::RenderSystem* InstallOffscreen(engine::Engine& engine, std::string& why);

/// The pixel of a frame read back from the render system under a world point, as the active
/// scene's main camera sees it.
engine::Rgba8 PixelUnder(const engine::Image& frame, engine::Vec2 world);

}  // namespace lumeko::testing
