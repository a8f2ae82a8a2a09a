#pragma once

namespace engine {
class Engine;
}

/// Registers every scene and template a player can reach, from the logo to the activities: the
/// popups, the start-up and home screens, the house and room hubs, the sticker book and the
/// rooms' activities. The executable and the whole-game playthroughs register the same set.
void RegisterProductContent(engine::Engine& engine);
