/*
 * Runs coroutines in reusable slots, each tied to a host component. Start takes over the frame and
 * resumes it at once; a wait then calls SuspendOn, which records in the entry what to wait for,
 * and the two passes resume entries whose wait is over. Awaiting another routine moves the entry's
 * leaf to the child and back when it ends, so one entry serves the whole chain. Every ending goes
 * through Finish, which frees the slot and makes old handles stale.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/time/clock.h"

namespace engine {
namespace detail {

// Bookkeeping for one slot. root owns the chain and is what gets destroyed, while leaf is what
// gets resumed; they differ while a child routine is awaited.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost frame: the one a wait suspended
    Ref<Component> host;
    Component* hostRaw = nullptr;  // the engine stops a host's routines before freeing it
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int64_t suspendedFrame = 0;
    std::function<bool()> condition;
};

void SuspendOn(RoutinePromiseBase& promise, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineEntry* e = promise.entry;
    ENGINE_ASSERT(e != nullptr);
    const Clock& clock = e->scheduler->clock_;
    e->wait = kind;
    // Remembered so that the frame pass cannot resume the routine in the frame it suspended in.
    e->suspendedFrame = clock.FrameCount();
    e->condition = std::move(condition);
    // Stored as a deadline, not a countdown: waiting 2 seconds at time 5 gives 7.
    if (kind == WaitKind::Seconds) e->until = clock.Time() + seconds;
    if (kind == WaitKind::UnscaledSeconds) e->until = clock.UnscaledTime() + seconds;
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far would leak if its handle were just overwritten.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Start empties the handle through Release, so a started root is not destroyed here.
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) noexcept {
    // The caller is a routine frame; its promise derives from RoutinePromiseBase.
    auto& callerPromise =
        std::coroutine_handle<promise_type>::from_address(caller.address()).promise();
    auto& child = handle_.promise();
    // The child joins the caller's entry, so waits inside it are recorded on the routine that was
    // started.
    child.entry = callerPromise.entry;
    child.continuation = caller;
    if (child.entry != nullptr) child.entry->leaf = handle_;
    // Returning the handle transfers control straight to the child without waiting for a pass.
    return handle_;
}

// Runs when a routine's body has ended. An awaited child passes control back to its caller, which
// becomes the leaf again; a root has no caller and returns control to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.entry != nullptr) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The exception is logged and goes no further. The coroutine then reaches its final suspend, so a
// routine awaiting this one carries on as if it had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        LogError(std::string("routine ended by an exception: ") + ex.what());
    } catch (...) {
        LogError("routine ended by an unknown exception");
    }
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

// Takes ownership of the routine. When refused, the parameter's destructor destroys the frame.
RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    if (!host.Owner().ActiveInHierarchy() || host.IsDestroyed()) {
        LogError("routine not started: its host '" + host.Owner().Name() + "' is inactive");
        return {};
    }
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.push_back(std::make_unique<detail::RoutineEntry>());
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Entries are held by pointer, so this reference survives growth of entries_ when the routine
    // starts others.
    detail::RoutineEntry& e = *entries_[slot];
    e.scheduler = this;
    e.slot = slot;
    e.root = routine.Release();
    e.leaf = e.root;
    e.root.promise().entry = &e;
    e.host = &host;
    e.hostRaw = &host;
    e.live = true;
    e.stopRequested = false;
    e.wait = detail::WaitKind::None;
    ++host.routineCount_;
    // Built before resuming: a routine that ends during its first run raises the generation, and
    // the returned handle is then already stale.
    const RoutineHandle handle{slot, e.generation};
    Resume(e);  // runs up to the first wait, like a plain call
    return handle;
}

// Clears the old wait first, since the body sets the next one while it runs. The running flag
// makes a stop from inside wait until control is back here, because a coroutine must not be
// destroyed while it is executing.
void RoutineScheduler::Resume(detail::RoutineEntry& e) {
    e.wait = detail::WaitKind::None;
    e.condition = nullptr;
    e.running = true;
    e.leaf.resume();
    e.running = false;
    // A stop requested during the run takes effect now, even if the body has set a new wait.
    if (e.root.done() || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(detail::RoutineEntry& e) {
    if (!e.live) return;
    if (e.running) {  // stopped from inside itself: end it once it suspends
        e.stopRequested = true;
        return;
    }
    e.live = false;
    if (e.hostRaw != nullptr) --e.hostRaw->routineCount_;
    // The handle is moved out so the slot can be fully reset and freed before the frame is
    // destroyed.
    Routine::Handle root = std::exchange(e.root, {});
    e.leaf = {};
    e.host.Reset();
    e.hostRaw = nullptr;
    e.condition = nullptr;
    // Outdates existing handles to this slot. Zero is skipped on wrap-around because it marks an
    // empty handle.
    if (++e.generation == 0) e.generation = 1;
    freeSlots_.push_back(e.slot);
    if (root) root.destroy();  // may run destructors that stop other routines: done last
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Finish(*entries_[handle.slot]);
}

void RoutineScheduler::StopAll(const Component& host) {
    for (auto& e : entries_)
        if (e->live && e->hostRaw == &host) Finish(*e);
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_)
        if (e->live) Finish(*e);
}

// The generation tells a reused slot from the routine a handle was made for: after slot 2 moves
// from generation 1 to 2, a handle {2, 1} no longer matches. A routine that has asked to stop
// counts as ended already.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= entries_.size()) return false;
    const auto& e = *entries_[handle.slot];
    return e.live && !e.stopRequested && e.generation == handle.generation;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (const auto& e : entries_) n += (e->live && !e->stopRequested) ? 1 : 0;
    return n;
}

bool RoutineScheduler::Due(const detail::RoutineEntry& e, bool endOfFramePass) const {
    using detail::WaitKind;
    // No frame test here: this pass may resume a routine in the same frame it suspended in.
    if (endOfFramePass) return e.wait == WaitKind::EndOfFrame;
    // Suspended in frame 10 means frame 11 at the earliest, even for a wait of zero seconds.
    if (clock_.FrameCount() <= e.suspendedFrame) return false;
    constexpr double kEpsilon = 1e-6;  // float frame deltas must not lose a frame
    switch (e.wait) {
        case WaitKind::Seconds: return clock_.Time() + kEpsilon >= e.until;
        case WaitKind::UnscaledSeconds: return clock_.UnscaledTime() + kEpsilon >= e.until;
        case WaitKind::NextFrame: return true;
        // An empty condition counts as fulfilled, as calling an empty std::function would throw.
        case WaitKind::Until: return !e.condition || e.condition();
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFramePass() {
    // Routines started during this pass ran up to their first wait already; skip them.
    scratch_.clear();
    // Slots are listed first because resumed routines may start others and grow entries_. A listed
    // slot reused during the pass holds a routine suspended in this very frame, which Due turns
    // down.
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->live) scratch_.push_back(i);
    for (uint32_t i : scratch_) {
        auto& e = *entries_[i];
        // An earlier routine in this pass may have stopped this one.
        if (!e.live) continue;
        if (!e.host) {
            Finish(e);
            continue;
        }
        if (Due(e, false)) Resume(e);
    }
}

void RoutineScheduler::ResumeEndOfFramePass() {
    scratch_.clear();
    // A routine that waits for the end of frame again inside this pass is listed once, so it runs
    // once and continues next frame rather than looping here.
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->live && entries_[i]->wait == detail::WaitKind::EndOfFrame) scratch_.push_back(i);
    for (uint32_t i : scratch_) {
        auto& e = *entries_[i];
        // Checked again because routines resumed earlier in the pass can stop this one or free its
        // slot for another.
        if (!e.live || e.wait != detail::WaitKind::EndOfFrame) continue;
        if (!e.host) {
            Finish(e);
            continue;
        }
        Resume(e);
    }
}

}  // namespace engine
