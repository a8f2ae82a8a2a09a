#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Canvas;
class Engine;
}  // namespace engine

namespace engine::ui_detail {

// Overlay canvases are laid out one world unit per screen pixel, far from the game's world, so
// only the overlay camera sees them and the game's cameras cull them by their bounds.
inline constexpr Vec2 kOverlayOrigin{100000, 100000};
inline constexpr int kUiLayer = 5;
inline constexpr int kOverlayCameraDepth = 1000000;

Vec2 ScreenPixels(Engine& engine);
Camera& EnsureOverlayCamera(Engine& engine);
/// Active, enabled canvases of the active and persistent scenes in hierarchy order.
void CollectActiveCanvases(Engine& engine, std::vector<Canvas*>& out);

}  // namespace engine::ui_detail
