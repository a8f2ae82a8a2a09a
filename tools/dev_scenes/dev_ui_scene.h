#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// "dev_ui": every UI widget on one overlay canvas: buttons, toggles, a slider, a dropdown,
/// single and multi-line input fields, a vertical list with a horizontal strip forwarding
/// vertical drags, images (simple, sliced, filled, native size), a grid, a faded canvas group,
/// rich text with a link and a second canvas sorted above. It first plays a short scripted
/// demo through the event system, then follows the mouse in a window; a status line reports
/// every event.
void RegisterDevUiScene(engine::Engine& engine);

}  // namespace tools
