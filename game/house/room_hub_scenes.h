#pragma once

namespace engine {
class Engine;
}

/// Registers the six room hub scenes ("living_contents", "kitchen_contents", "bathroom_contents",
/// "bed_contents", "kids_contents", "garden_contents") and the screen-effect templates they use.
void RegisterRoomHubScenes(engine::Engine& engine);
