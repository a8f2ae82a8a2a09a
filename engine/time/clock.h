#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Source of wall-clock readings; replaced by a manual one in tests.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Monotonic milliseconds from an arbitrary origin.
    virtual int64_t SteadyMs() const = 0;
    /// Milliseconds since the Unix epoch.
    virtual int64_t UnixMs() const = 0;
};

/// The system's clocks.
class SystemWallClock final : public WallClock {
public:
    int64_t SteadyMs() const override;
    int64_t UnixMs() const override;
};

/// A wall clock that moves only when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(int64_t unixMs = 1767225600000) : unixMs_(unixMs) {}
    int64_t SteadyMs() const override { return steadyMs_; }
    int64_t UnixMs() const override { return unixMs_; }
    void AdvanceMs(int64_t ms) { steadyMs_ += ms; unixMs_ += ms; }
    void SetUnixMs(int64_t ms) { unixMs_ = ms; }

private:
    int64_t steadyMs_ = 0;
    int64_t unixMs_;
};

/// The one clock of the engine: game time (scaled and unscaled), frame count, the fixed
/// physics step, wall-clock readings and the audio clock. Times are seconds unless named.
class Clock {
public:
    explicit Clock(std::unique_ptr<WallClock> wall = std::make_unique<SystemWallClock>());

    double Time() const { return time_; }                  ///< scaled seconds since start
    float DeltaTime() const { return deltaTime_; }         ///< scaled seconds of this frame
    double UnscaledTime() const { return unscaledTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t FrameCount() const { return frameCount_; }

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    /// Non-positive steps are refused (kept as they were).
    void SetFixedDeltaTime(float step) { if (step > 0) fixedDeltaTime_ = step; }
    /// A frame longer than this (a stall, a breakpoint) counts only this much game time.
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { if (seconds > 0) maximumDeltaTime_ = seconds; }

    /// Milliseconds of a monotonic wall-clock stopwatch (not game time).
    int64_t StopwatchMs() const { return wall_->SteadyMs() - stopwatchOriginMs_; }
    int64_t UnixMs() const { return wall_->UnixMs(); }
    int64_t UnixSeconds() const { return wall_->UnixMs() / 1000; }
    WallClock& Wall() { return *wall_; }

    /// Seconds of audio played: the clock sounds are scheduled on.
    double AudioTime() const { return audioTime_; }
    void SetAudioTime(double seconds) { audioTime_ = seconds; }

    /// Called by the engine at the start of a frame with its real duration.
    void BeginFrame(float unscaledDelta);
    /// Called by the engine at the end of a frame; moves the audio clock unless an audio
    /// device drives it through SetAudioTime.
    void EndFrame();
    void SetAudioDrivenExternally(bool external) { audioExternal_ = external; }

private:
    std::unique_ptr<WallClock> wall_;
    int64_t stopwatchOriginMs_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int64_t frameCount_ = 0;
    double audioTime_ = 0;
    bool audioExternal_ = false;
};

}  // namespace engine
