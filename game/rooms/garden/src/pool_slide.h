#pragma once

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"

// How the pool's tools and tray come and go: their row sound, then the slide.
namespace pool_slide {

/// `sound`, then `slide`'s MoveIn(0.5) (no slide without one).
engine::Tween In(engine::Engine& engine, InOutObject* slide, const char* sound);
/// `sound`, then `slide`'s MoveOut().
engine::Tween Out(engine::Engine& engine, InOutObject* slide, const char* sound);

}  // namespace pool_slide
