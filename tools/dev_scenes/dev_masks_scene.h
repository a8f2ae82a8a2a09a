#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_masks": the seven paint and erase masks side by side on small generated pictures, each
/// with its name and live measure. Holding the left mouse button over one rubs it; keys 1 to 7
/// start the fade or fill of the rows that have one. The right third of the screen stays free.
void RegisterDevMasksScene(engine::Engine& engine);

}  // namespace tools
