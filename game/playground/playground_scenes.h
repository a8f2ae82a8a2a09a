#pragma once

namespace engine {
class Engine;
}

/// Registers every playground scene: the menu, the opening, the result and the three races
/// (lawn mowing, robot vacuum, tap race) with their tutorials.
void RegisterPlaygroundScenes(engine::Engine& engine);
