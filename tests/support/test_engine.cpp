/*
 * Drives an engine by hand for tests: each step moves the manual wall clock and then runs one
 * engine frame, reporting to an observer if one is set. LogCapture swaps the log sink for its
 * lifetime and puts the previous one back, so nested captures must end in reverse order.
 */
#include "tests/support/test_engine.h"

#include <cmath>
#include <memory>

namespace lumeko::testing {
namespace {

engine::EngineSettings MakeSettings(engine::ManualWallClock*& wall) {
    auto clock = std::make_unique<engine::ManualWallClock>();
    wall = clock.get();
    engine::EngineSettings settings;
    settings.wallClock = std::move(clock);
    settings.randomSeed = TestEngine::kSeed;
    return settings;
}

}  // namespace

// wall_ must be declared before engine_: MakeSettings fills it through the reference, and a later
// null initialiser would wipe it.
TestEngine::TestEngine() : wall_(nullptr), engine_(MakeSettings(wall_)) {}

void TestEngine::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) {
        // Rounding the running total avoids drift: frames of 1/60 s advance the clock by 17, 16,
        // 17 ms.
        const auto before = static_cast<int64_t>(std::llround(wallMs_));
        wallMs_ += static_cast<double>(delta) * 1000.0;
        wall_->AdvanceMs(static_cast<int64_t>(std::llround(wallMs_)) - before);
        if (!observer_) {
            engine_.Step(delta);
            continue;
        }
        const std::string scene = engine_.ActiveSceneName();
        const auto start = std::chrono::steady_clock::now();
        engine_.Step(delta);
        observer_(scene, std::chrono::steady_clock::now() - start);
    }
}

void TestEngine::StepSeconds(double seconds, float delta) {
    // The tiny slack keeps accumulated rounding error from adding a frame.
    const double end = engine_.Time().UnscaledTime() + seconds - 1e-9;
    while (engine_.Time().UnscaledTime() < end) Step(1, delta);
}

void TestEngine::LoadNow(const std::string& name) {
    engine_.LoadScene(name);
    Step();
}

LogCapture::LogCapture() {
    previous_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { engine::SetLogSink(previous_); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace lumeko::testing
