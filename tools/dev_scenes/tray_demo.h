#pragma once

#include "engine/core/math.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace tools {

/// A fridge-variant scrolling tray of five labelled placeholder foods at `where` + (3.5, 0),
/// with two drop targets on its left: the upper one takes the even foods and refuses the odd
/// ones (they fly back), the lower one takes every food. Scroll it by dragging the bar or a food
/// up and down, pull a food out sideways, drop it, and empty the tray.
void BuildTrayDemo(engine::Scene& scene, engine::Vec3 where);

/// "dev_tray": the tray demo alone on a plain background.
void RegisterDevTrayScene(engine::Engine& engine);

}  // namespace tools
