#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"

namespace lumeko::testing {

/// A manager, a float and a Vec3 to tween, and a journal that callbacks write into.
class TweenTest : public ::testing::Test {
protected:
    engine::TweenManager tweens;
    float value = 0;
    engine::Vec3 vec{};
    std::vector<std::string> journal;

    engine::Tween Float(float end, float duration) {
        return engine::tween::ToFloat(
            tweens, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    engine::Tween Vector(engine::Vec3 end, float duration) {
        return engine::tween::ToVec3(
            tweens, [this] { return vec; }, [this](engine::Vec3 v) { vec = v; }, end, duration);
    }
    /// A callback that writes `entry` into the journal.
    std::function<void()> Note(std::string entry) {
        return [this, entry = std::move(entry)] { journal.push_back(entry); };
    }
    /// `frames` updates of `delta` seconds, scaled and unscaled alike.
    void Run(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) tweens.Update(delta, delta);
    }
    /// Whole frames covering `seconds` (rounded to the nearest frame).
    void RunFor(double seconds, float delta = 1.0f / 60.0f) {
        Run(static_cast<int>(seconds / static_cast<double>(delta) + 0.5), delta);
    }
};

}  // namespace lumeko::testing
