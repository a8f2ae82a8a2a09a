/*
 * Builds a tween that fades a sprite's alpha. Its callbacks hold a Ref and test it on each call,
 * so a missing sprite yields a default colour and ignores writes.
 */
#include "engine/render/render_tweens.h"

#include "engine/core/handle.h"
#include "engine/tween/builders.h"

namespace engine::tween {

Tween FadeSprite(TweenManager& manager, SpriteRenderer& sprite, float alpha, float duration) {
    Ref<SpriteRenderer> target(&sprite);
    return ToAlpha(
               manager, [target] { return target ? target->GetColor() : Color{}; },
               [target](Color c) {
                   if (target)
                       target->SetColor(c);
               },
               alpha, duration)
        .SetTarget(Ref<Identifiable>(&sprite));
}

}  // namespace engine::tween
