#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_showcase": the engine's drawing parts together, as a person should see them: a
/// placeholder room picture with a dusty layer wiped through a moving mask, texts in Latin,
/// Korean and Arabic, an animated skeleton placeholder and sparkling particles; music from the
/// sound table and a chime at each of the character's animations; a line from the device
/// language's pack once it has loaded.
void RegisterDevShowcaseScene(engine::Engine& engine);

}  // namespace tools
