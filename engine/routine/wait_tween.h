#pragma once

#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace engine {

/// Resumes once `tween` has completed or died. Tweens advance before routines resume, so a
/// motion that ends in a frame lets its waiter go on in that same frame.
inline auto WaitForCompletion(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive() || tween.IsComplete(); });
}

}  // namespace engine
