#pragma once

#include "app/cli/args.h"

namespace engine {
class Engine;
}

namespace app {

/// The scene every run starts with when no --scene is given.
inline constexpr const char* kBootScene = "1.Logo";

/// Registers every scene and template of the game with the engine.
void RegisterContent(engine::Engine& engine);

/// Boots the engine, loads the first scene and runs the main loop; returns the exit code.
int RunGame(const Args& args);

}  // namespace app
