#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Clock;
class Component;
class RoutineScheduler;

namespace detail {
struct RoutineEntry;
struct RoutinePromiseBase;
}  // namespace detail

/// A resumable routine: a coroutine returning Routine. Created suspended; it runs when
/// handed to RoutineScheduler::Start (or awaited by another routine, which then waits for
/// it to end). Move-only; destroying an unstarted Routine destroys its frame.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the caller's routine, which resumes the moment it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

/// Identifies a started routine; stale once it ends or is stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

enum class WaitKind : uint8_t { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutinePromiseBase {
    RoutineEntry* entry = nullptr;        // the started routine this frame runs in
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
};

/// Sets the entry's wait; awaitables below go through it.
void SuspendOn(RoutinePromiseBase& promise, WaitKind kind, double seconds, std::function<bool()> condition);

template <WaitKind Kind>
struct TimedWait {
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SuspendOn(h.promise(), Kind, seconds, std::move(condition));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type : detail::RoutinePromiseBase {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

/// Resumes at the first routine pass of a later frame once `seconds` of scaled time passed.
inline detail::TimedWait<detail::WaitKind::Seconds> WaitSeconds(float seconds) { return {seconds, {}}; }
/// Like WaitSeconds, in unscaled time.
inline detail::TimedWait<detail::WaitKind::UnscaledSeconds> WaitSecondsUnscaled(float seconds) {
    return {seconds, {}};
}
/// Resumes at the routine pass of the next frame.
inline detail::TimedWait<detail::WaitKind::NextFrame> NextFrame() { return {0, {}}; }
/// Resumes at the end of the current frame, after the late-frame hooks.
inline detail::TimedWait<detail::WaitKind::EndOfFrame> EndOfFrame() { return {0, {}}; }
/// Resumes at the first routine pass of a later frame where `condition` holds.
inline detail::TimedWait<detail::WaitKind::Until> WaitUntil(std::function<bool()> condition) {
    return {0, std::move(condition)};
}
inline detail::TimedWait<detail::WaitKind::Until> WaitWhile(std::function<bool()> condition) {
    return {0, [c = std::move(condition)] { return !c(); }};
}

/// Runs routines on their host components. A routine starts at once (up to its first wait),
/// resumes at fixed frame points, and ends when it returns, is stopped, or its host is
/// destroyed or its host's object is deactivated.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `host`; refused (logged, empty handle) when the host is not active.
    RoutineHandle Start(Component& host, Routine routine);
    /// Stops a routine; a stale handle is ignored. A routine stopping itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& host);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount() const;

    /// Frame points, called by the engine.
    void ResumeFramePass();
    void ResumeEndOfFramePass();

private:
    friend void detail::SuspendOn(detail::RoutinePromiseBase&, detail::WaitKind, double, std::function<bool()>);
    void Resume(detail::RoutineEntry& entry);
    void Finish(detail::RoutineEntry& entry);
    bool Due(const detail::RoutineEntry& entry, bool endOfFramePass) const;

    const Clock& clock_;
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> scratch_;
};

}  // namespace engine
