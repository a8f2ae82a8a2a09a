#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace tools {

/// "dev_popup": one button per popup kind (through the factory, filled with sample texts and
/// pictures; the image-button row opened directly), a start-up error without its exit button, a track chain (a rewindable notice hidden under an error on the same track), a toast
/// and "Close top". It opens with the no-internet error and a toast held for 4 s. A status line
/// counts the open popups and names the last callback.
void RegisterDevPopupScene(engine::Engine& engine);

/// The button labels in order.
const std::vector<std::string>& DevPopupActions();
/// Runs the action of that button in the loaded "dev_popup"; false when not loaded or unknown.
bool DevPopupRun(engine::Engine& engine, std::string_view action);

}  // namespace tools
