#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_render": a camera, sprites in several sorting orders (simple, sliced, tiled, flipped,
/// transparent, grey and lit), a moving mask with inside and outside sprites, a line and a
/// trail. Textures are generated in code.
void RegisterDevRenderScene(engine::Engine& engine);

}  // namespace tools
