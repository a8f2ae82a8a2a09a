#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

// Builders of tweens over any value. Durations are seconds; end values are fixed when the
// tween is built, start values are read when it starts (after its delay, or when a
// sequence's playhead first reaches it). Each tween plays on the next Update unless paused.
namespace engine::tween {

/// A float through `get`/`set`, to `end`.
Tween ToFloat(TweenManager& manager, std::function<float()> get, std::function<void(float)> set, float end,
              float duration);
Tween ToVec2(TweenManager& manager, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration);
Tween ToVec3(TweenManager& manager, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration);
/// All four channels of a colour.
Tween ToColor(TweenManager& manager, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration);
/// Alpha only, over a colour getter/setter; the other channels are read live at each write.
Tween ToAlpha(TweenManager& manager, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
              float duration);

/// Runs `callback` after `delay` seconds (a zero-length tween: OnComplete runs right after it).
Tween DelayedCall(TweenManager& manager, float delay, std::function<void()> callback);
/// A tween that only takes time (for waiting on, or as a sequence item with callbacks).
Tween Interval(TweenManager& manager, float duration);
/// An empty sequence; as a root it plays from the next Update, nested it follows its parent.
Tween Sequence(TweenManager& manager);

}  // namespace engine::tween
