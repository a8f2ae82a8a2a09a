#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace tween {

/// The sprite's alpha to `alpha` in `duration` (the manager's default ease); the tween ends
/// silently with the sprite.
Tween FadeSprite(TweenManager& manager, SpriteRenderer& sprite, float alpha, float duration);

}  // namespace tween
}  // namespace engine
