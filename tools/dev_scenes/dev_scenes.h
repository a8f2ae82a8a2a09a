#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// Developer scenes for a person to look at; none lies on the product's paths.
/// "dev_sample": a few objects moved by tweens and a routine, logging once a second.
void RegisterDevScenes(engine::Engine& engine);

}  // namespace tools
