/*
 * Turns a set of colour keys into a piecewise-linear ramp over a particle's life. The constructor
 * clamps and sorts the keys, and Evaluate relies on that order to stop at the first key at or
 * after the asked fraction.
 */
#include <algorithm>

#include "engine/particles/particle_settings.h"

namespace engine {

ColorGradient::ColorGradient(std::initializer_list<Key> keys) : ColorGradient(std::vector<Key>(keys)) {}

ColorGradient::ColorGradient(std::vector<Key> keys) : keys_(std::move(keys)) {
    for (Key& k : keys_) k.time = std::clamp(k.time, 0.0f, 1.0f);
    // Stable, so two keys given at the same time keep their order and make a hard colour step
    // there.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color ColorGradient::Evaluate(float lifeFraction) const {
    if (keys_.empty()) return Color::White();
    if (lifeFraction <= keys_.front().time) return keys_.front().color;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        if (lifeFraction <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? Lerp(a.color, b.color, (lifeFraction - a.time) / span) : b.color;
        }
    }
    return keys_.back().color;
}

}  // namespace engine
