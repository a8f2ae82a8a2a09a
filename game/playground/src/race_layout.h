#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace playground {
class MiniRaceScene;
}

// Authored data every race shares.
namespace race_layout {

/// The four countdown pictures under the camera, hidden, into the race's listCountDown
/// ([0] the start sign, [3] the figure 3).
void BuildCountdown(engine::Scene& scene, engine::Object& camera, playground::MiniRaceScene& race);

}  // namespace race_layout
