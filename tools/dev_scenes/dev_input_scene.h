#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_input": the safe area (cream) on a wider backdrop (blue-grey), fitted by the main camera,
/// with two overlapping draggable shapes (the red square in front of the blue disc; a pressed
/// shape turns green) and a button that shrinks while pressed and counts its completions (the
/// back key completes it too). Resizing the window keeps the safe area visible and shows black
/// bars beyond 13:6 and 4:3.
void RegisterDevInputScene(engine::Engine& engine);

}  // namespace tools
