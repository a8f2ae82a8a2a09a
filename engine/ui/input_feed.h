#pragma once

namespace engine {

class Engine;

/// Feeds the UI event system from the input service every frame (at FramePhase::Input, after
/// the input snapshot): the mouse as pointer kMousePointerId, each touch by its finger id, and
/// typed text, Backspace and Return to the selected input field. Install the input service
/// first; calling this twice registers once.
void FeedUiFromInput(Engine& engine);

inline constexpr int kMousePointerId = -1;

}  // namespace engine
