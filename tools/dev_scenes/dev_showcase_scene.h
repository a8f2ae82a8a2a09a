#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_showcase": the engine's drawing parts together, as a person should see them: a
/// placeholder room picture with a dusty layer wiped through a moving mask, texts in Latin,
/// Korean and Arabic, an animated skeleton placeholder and sparkling particles.
void RegisterDevShowcaseScene(engine::Engine& engine);

}  // namespace tools
