#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"

namespace lumeko::testing {

/// A headless engine with a manual wall clock, a fixed frame delta and a fixed random seed.
/// Every Step moves the wall clock by the same delta, so game time and wall time agree.
class TestEngine {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr uint64_t kSeed = 20261226;

    TestEngine();

    engine::Engine& operator*() { return engine_; }
    engine::Engine* operator->() { return &engine_; }
    engine::Engine& Get() { return engine_; }
    engine::ManualWallClock& Wall() { return *wall_; }

    /// Runs `frames` frames of `delta` seconds each.
    void Step(int frames = 1, float delta = kFrame);
    /// Runs whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, float delta = kFrame);
    /// Loads a registered scene and runs the one frame at whose end the switch happens.
    void LoadNow(const std::string& name);

    /// Called after every frame with the scene active when it began and the steady-clock time
    /// of its engine step; none by default.
    using FrameObserver = std::function<void(const std::string& scene, std::chrono::nanoseconds step)>;
    void ObserveFrames(FrameObserver observer) { observer_ = std::move(observer); }

private:
    engine::ManualWallClock* wall_;
    double wallMs_ = 0;  // exact elapsed time; the clock gets whole milliseconds of it
    FrameObserver observer_;
    engine::Engine engine_;
};

/// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;

private:
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace lumeko::testing
