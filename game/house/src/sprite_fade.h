#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"

namespace house_detail {

/// The sprite's alpha to `alpha` in `duration` (default ease); ends silently with the sprite.
inline engine::Tween FadeSprite(engine::TweenManager& tweens, engine::SpriteRenderer& sprite, float alpha,
                                float duration) {
    engine::Ref<engine::SpriteRenderer> target(&sprite);
    return engine::tween::ToAlpha(
               tweens, [target] { return target ? target->GetColor() : engine::Color{}; },
               [target](engine::Color c) {
                   if (target) target->SetColor(c);
               },
               alpha, duration)
        .SetTarget(engine::Ref<engine::Identifiable>(&sprite));
}

}  // namespace house_detail
