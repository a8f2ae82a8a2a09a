#pragma once

#include "engine/core/handle.h"
#include "engine/tween/tween.h"

class InOutObject;

namespace board_slide {

/// The row sound of `key`, then the slide in (0.5 s) or out (its own time); only the sound
/// without an InOutObject.
engine::Tween SoundThenSlide(engine::TweenManager& tweens, const char* key,
                             const engine::Ref<InOutObject>& inOut, bool in);

}  // namespace board_slide
