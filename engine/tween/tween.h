#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"

namespace engine {

class TweenManager;
namespace detail {
class TweenCore;
}

enum class LoopType : uint8_t {
    Restart,      ///< each loop replays from the start value
    Yoyo,         ///< forward, then backward with time (and so the ease) mirrored
    Incremental,  ///< each loop adds (end - start) to where the previous one ended
};

/// How a rotation tween reads its end angles (degrees, per axis).
enum class RotateMode : uint8_t {
    Shortest,   ///< the shortest way: each axis turns by a difference in (-180, 180]
    FullTurns,  ///< literal: from the current angle to the given one, 720 = two turns from 0
    Add,        ///< the angles are added to the current ones
};

enum class PathType : uint8_t { Linear, CatmullRom };

/// Tag for finding tweens again: nothing, an int, a string or an address.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : value_(value) {}                    // NOLINT(google-explicit-constructor)
    TweenId(const char* value) {  // NOLINT(google-explicit-constructor)
        if (value != nullptr) value_ = std::string(value);
    }
    TweenId(std::string value) : value_(std::move(value)) {}    // NOLINT(google-explicit-constructor)
    TweenId(const void* value) : value_(value) {}            // NOLINT(google-explicit-constructor)

    bool IsSet() const { return value_.index() != 0; }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, int, std::string, const void*> value_;
};

/// Value handle of a tween or a sequence owned by a TweenManager: a pool slot plus a
/// generation. Every call on a dead handle (killed, completed and auto-killed, or empty) is a
/// safe no-op; setters return the handle for chaining. Settings apply to tweens not yet
/// started; a tween added to a sequence is controlled through the sequence only, so its
/// own control calls are no-ops. A handle must not outlive its manager.
class Tween {
public:
    Tween() = default;

    // Settings
    /// The curve of this tween; a tween that names none takes the manager's default ease.
    Tween SetEase(Ease ease) const;
    /// A Back ease with its overshoot (default 1.70158).
    Tween SetEase(Ease ease, float overshoot) const;
    /// A custom curve from normalised time 0..1 to progress (should give 0 at 0 and 1 at 1).
    Tween SetEase(std::function<float(float)> curve) const;
    /// Seconds before the start (start values are captured after it); in a sequence, part of
    /// the placement.
    Tween SetDelay(float seconds) const;
    /// count: total number of plays, -1 = infinite (inside a sequence, infinite plays once).
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value is an offset from the start value captured when the tween starts.
    Tween SetRelative(bool relative = true) const;
    /// Swaps ends: the value jumps at once to the given value (offset from the current one if
    /// SetRelative was called before) and tweens back to the current one. Value tweens only.
    Tween From() const;
    Tween SetId(TweenId id) const;
    /// Target for KillTarget; when the target is destroyed the tween ends silently.
    Tween SetTarget(Ref<Identifiable> target) const;
    /// true: advances with unscaled time (root tweens and sequences only).
    Tween SetUpdate(bool unscaled) const;
    /// false: the tween stays alive, paused at its end, until killed (default true).
    Tween SetAutoKill(bool autoKill) const;
    /// The duration given at build time is a speed in units (or degrees) per second; the real
    /// duration is distance / speed when the tween starts. Ignored inside a sequence.
    Tween SetSpeedBased(bool speedBased = true) const;
    /// Survives TweenManager::KillAll unless that is asked to include kept tweens.
    Tween SetKeepOnKillAll(bool keep = true) const;

    // Callbacks (one of each kind; a later call replaces the earlier one)
    /// First time it actually starts (after its delay).
    Tween OnStart(std::function<void()> callback) const;
    /// Every update that applied a value.
    Tween OnUpdate(std::function<void()> callback) const;
    /// At the end of each loop (also the last one).
    Tween OnStepComplete(std::function<void()> callback) const;
    /// After the last loop.
    Tween OnComplete(std::function<void()> callback) const;
    /// Whenever it dies, also after completion with auto-kill; never for a sequence's children.
    Tween OnKill(std::function<void()> callback) const;

    // Sequences (no-ops on a tween that is not a sequence, or on a sequence already started)
    /// Places `tween` (a root tween or sequence, taken over) at the current end.
    Tween Append(Tween tween) const;
    /// Places `tween` at the start of the last Append/Join/Prepend item.
    Tween Join(Tween tween) const;
    /// Places `tween` at `time` seconds.
    Tween Insert(float time, Tween tween) const;
    /// Places `tween` at 0 and shifts everything else by its length.
    Tween Prepend(Tween tween) const;
    Tween AppendInterval(float seconds) const;
    /// Shifts everything by `seconds`.
    Tween PrependInterval(float seconds) const;
    /// A callback run when the playhead passes the current end, forwards.
    Tween AppendCallback(std::function<void()> callback) const;
    Tween InsertCallback(float time, std::function<void()> callback) const;
    /// A callback at the start of the last Append/Join/Prepend item.
    Tween JoinCallback(std::function<void()> callback) const;

    // Control (root tweens and sequences)
    Tween Pause() const;
    Tween Play() const;
    /// complete = true: jumps to the end (children at their end values, nested callbacks
    /// skipped), runs this one's OnComplete, then kills. An infinite loop dies where it stands.
    void Kill(bool complete = false) const;
    /// Jumps to the end as Kill(true) does; dies only if auto-kill. No-op on infinite loops.
    void Complete() const;
    /// Back to the start values of everything started, delay included, paused; no callback.
    void Rewind() const;
    /// Rewind, then play.
    void Restart() const;
    /// Jumps to `time` seconds (loops included, delay excluded) without callbacks.
    void Goto(float time, bool andPlay = false) const;

    // Queries
    bool IsActive() const;
    /// Active, not paused and not at its end.
    bool IsPlaying() const;
    /// Has played all its loops.
    bool IsComplete() const;
    bool IsSequence() const;
    /// Seconds played since the start (delay excluded); includeLoops false: within the loop.
    float Elapsed(bool includeLoops = true) const;
    /// One loop, or all loops (infinity for infinite loops); a speed-based tween knows its
    /// duration once started. 0 on a dead handle.
    float Duration(bool includeLoops = true) const;
    /// Loops played to their end.
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    friend class detail::TweenCore;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
