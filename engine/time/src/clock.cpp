/*
 * Reads the system's clocks and advances the engine's time, with BeginFrame setting the frame's
 * deltas and EndFrame later moving audio time by the same unscaled delta.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

int64_t SystemWallClock::SteadyMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemWallClock::UnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A null wall falls back to the system's clocks.
Clock::Clock(std::unique_ptr<WallClock> wall) : wall_(wall ? std::move(wall) : std::make_unique<SystemWallClock>()) {
    stopwatchOriginMs_ = wall_->SteadyMs();
}

void Clock::BeginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::max(0.0f, unscaledDelta);
    // The cap comes before the scale: a 2 s stall at scale 0.5 adds about 0.167 s here, yet the
    // full 2 s to unscaled time.
    deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::EndFrame() {
    if (!audioExternal_) audioTime_ += unscaledDeltaTime_;
}

}  // namespace engine
