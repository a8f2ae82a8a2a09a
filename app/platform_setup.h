#pragma once

#include "app/cli/args.h"

namespace engine {
class Engine;
}

namespace app {

/// Hangs the desktop stand-ins of the phone on the engine: app facts (from --set), the
/// preference store, analytics, audio (silent when headless), HTTP, the language-pack delivery
/// and the native plug-in host.
void InstallPlatform(engine::Engine& engine, const Args& args);

}  // namespace app
