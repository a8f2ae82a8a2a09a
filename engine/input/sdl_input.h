#pragma once

#include <optional>

#include "engine/input/input_event.h"

union SDL_Event;

namespace engine {

class Input;
class RenderSystem;

/// Sizes the SDL adapter converts with: the render target in pixels and the window in SDL's
/// window coordinates (they differ on high-density screens; 0 means the same as the target).
struct SdlInputSpace {
    int targetWidth = 1280;
    int targetHeight = 720;
    int windowWidth = 0;
    int windowHeight = 0;
};

/// The raw input event for one SDL event, or none for events input does not use (key repeats,
/// mouse events SDL synthesises from touches, other window events). Mouse and finger positions
/// become target pixels with the origin at the bottom-left; the Android back key reads as Escape.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const SdlInputSpace& space);

/// Feeds the input service from the render system's event sink (replacing any sink set
/// before), polls the window at the start of each input frame (so the order in which the two
/// services were installed does not matter), switches SDL text input with
/// Input::SetTextInputActive, and reports a mouse present.
void AttachSdlInput(Input& input, RenderSystem& render);

}  // namespace engine
