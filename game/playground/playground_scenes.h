#pragma once

namespace engine {
class Engine;
}

/// Registers every playground scene: the menu, the opening, the result, the lawn race and the
/// robot race with their tutorials.
void RegisterPlaygroundScenes(engine::Engine& engine);
