#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_sketch": a tiled floor under a layer of dirt; holding the left mouse button and moving
/// rubs the dirt off through SketchBookObject, a label shows the clean share, and once the
/// surface is clear the rest fades away.
void RegisterDevSketchScene(engine::Engine& engine);

}  // namespace tools
