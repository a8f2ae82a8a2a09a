#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// Registers every developer scene (none lies on the product's paths): "dev_sample" (objects
/// moved by tweens and a routine, logging once a second) and the scenes of the other headers
/// in this folder.
void RegisterDevScenes(engine::Engine& engine);

}  // namespace tools
