#pragma once

#include <cstdint>

namespace engine {

/// Easing curves; each maps normalised time 0..1 to progress with f(0) = 0 and f(1) = 1.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Progress of `ease` at time t (clamped to 0..1); `overshoot` is used by the Back eases only.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
