#pragma once

namespace engine {
class Engine;
}

/// Registers every playground scene: the menu, the opening, the result, the lawn race, the tap
/// race and their tutorials.
void RegisterPlaygroundScenes(engine::Engine& engine);
