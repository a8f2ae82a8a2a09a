#pragma once

namespace engine {
class Engine;
}

/// Registers the home screen "3.Home".
void RegisterHomeScene(engine::Engine& engine);
