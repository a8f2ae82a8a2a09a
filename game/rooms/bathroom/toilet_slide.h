#pragma once

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"

// How the toilet's tools come and go: a sound, then the slide.
namespace toilet_slide {

/// `sound`, then `slide`'s MoveIn(0.5) (no slide without one).
engine::Tween In(engine::Engine& engine, InOutObject* slide, const char* sound);
/// `sound`, then `slide`'s MoveOut().
engine::Tween Out(engine::Engine& engine, InOutObject* slide, const char* sound);

}  // namespace toilet_slide
