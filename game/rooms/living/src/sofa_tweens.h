#pragma once

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"

// Alpha tweens of the sofa's renderers, bound to them so they end with them.
namespace sofa_tweens {

inline engine::Tween FadeSprite(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::Ref<engine::SpriteRenderer> ref(&renderer);
    return engine::tween::ToAlpha(
               renderer.GetEngine().Tweens(), [ref] { return ref ? ref->GetColor() : engine::Color{}; },
               [ref](engine::Color c) {
                   if (ref) ref->SetColor(c);
               },
               alpha, duration)
        .SetTarget(ref);
}

}  // namespace sofa_tweens
