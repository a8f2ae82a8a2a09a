#pragma once

namespace engine {
class Engine;
}

/// Registers the house hub "contents_select" and the intro "intro" with their templates.
void RegisterHouseHubScenes(engine::Engine& engine);
