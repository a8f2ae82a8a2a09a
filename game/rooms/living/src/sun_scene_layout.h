#pragma once

namespace engine {
class Engine;
}

/// Registers the scene "sun" and its authored layout.
void RegisterSunScene(engine::Engine& engine);
