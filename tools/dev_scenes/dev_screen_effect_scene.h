#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace tools {

/// "dev_screen_effect": a room picture under the game's own interface with one button per
/// screen effect: the five fades (each covering fade uncovers again), the flip-book over either
/// background, the text and progress loading screens, the skeletal one, the spotlight closing
/// onto the centre and opening again, and the touch blocker switched by hand. Loading screens
/// hide themselves after 3 s. A status line says whether touches are blocked; while an effect
/// runs the buttons cannot be pressed.
void RegisterDevScreenEffectScene(engine::Engine& engine);

/// The button labels in order; DevScreenEffectRun(engine, i) presses button i from code.
const std::vector<std::string>& DevScreenEffectActions();
/// Runs the action of that button in the loaded "dev_screen_effect"; false when not loaded.
bool DevScreenEffectRun(engine::Engine& engine, std::string_view action);

}  // namespace tools
