/*
 * Implements the public handle, which holds a manager, an index and a generation and looks its
 * node up afresh on each call. A handle that no longer resolves does nothing or returns a neutral
 * value, and setters return the handle, so a chain can go on after its tween has died. Settings
 * are written straight into the node, building calls need a sequence that still accepts items, and
 * playback controls act on roots only, handing the work to TweenCore.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/tween/src/core.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using detail::kNone;
using detail::Node;
using detail::NodeKind;
using detail::TweenCore;

namespace {

TweenCore* CoreFor(TweenManager* manager) { return manager == nullptr ? nullptr : &detail::CoreOf(*manager); }

// Null means there is no manager or the core found no node for this index and generation. The
// pointer is looked up again in each call and not kept.
Node* Live(TweenManager* manager, uint32_t index, uint32_t generation) {
    TweenCore* core = CoreFor(manager);
    return core == nullptr ? nullptr : core->Resolve(index, generation);
}

// An alive sequence that can still take items.
Node* Buildable(TweenManager* manager, uint32_t index, uint32_t generation) {
    Node* s = Live(manager, index, generation);
    return s != nullptr && CoreFor(manager)->CanBuild(*s) ? s : nullptr;
}

// Guards the playback controls. A child is driven by its parent's playhead, so it cannot be
// paused, moved or killed through its own handle.
bool IsRoot(TweenManager* manager, uint32_t index, uint32_t generation) {
    TweenCore* core = CoreFor(manager);
    return core != nullptr && core->ResolveRoot(index, generation) != nullptr;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (Node* n = Live(manager_, index_, generation_)) {
        n->ease = ease;
        // EaseOf prefers a curve to the named ease, so a curve left from an earlier call would
        // hide the new setting.
        n->curve = nullptr;
    }
    return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
    if (Node* n = Live(manager_, index_, generation_)) {
        n->ease = ease;
        n->overshoot = overshoot;
        n->curve = nullptr;
    }
    return *this;
}

Tween Tween::SetEase(std::function<float(float)> curve) const {
    // The named ease stays stored, so passing an empty function removes the curve and brings that
    // ease back.
    if (Node* n = Live(manager_, index_, generation_)) n->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Inside a sequence the delay is already part of the placement.
    if (Node* n = Live(manager_, index_, generation_); n != nullptr && n->parent == kNone)
        n->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (Node* n = Live(manager_, index_, generation_); n != nullptr && n->parent == kNone) {
        // Any negative count is stored as -1 and zero becomes 1: -5 gives -1, 0 gives 1, 3 stays
        // 3.
        n->loops = count < 0 ? -1 : std::max(count, 1);
        n->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // The flag is read when the start is captured or when From() runs, so it has to be set before
    // either; changing it later does not recompute the end value.
    if (Node* n = Live(manager_, index_, generation_)) n->relative = relative;
    return *this;
}

Tween Tween::From() const {
    // Takes effect at once: the property jumps to the "from" value here, not on the first update.
    // Calls that change how that value is computed, such as SetRelative, must come earlier in the
    // chain.
    if (Node* n = Live(manager_, index_, generation_)) CoreFor(manager_)->ApplyFrom(*n);
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (Node* n = Live(manager_, index_, generation_)) n->id = std::move(id);
    return *this;
}

Tween Tween::SetTarget(Ref<Identifiable> target) const {
    if (Node* n = Live(manager_, index_, generation_)) {
        n->target = target;
        // Remembers that a target was given, so that one destroyed later can be told apart from
        // none at all. Passing a null reference removes the link.
        n->hasTarget = static_cast<bool>(target);
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (Node* n = Live(manager_, index_, generation_)) n->unscaled = unscaled;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (Node* n = Live(manager_, index_, generation_)) n->autoKill = autoKill;
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    // Refused after the start, because CaptureStart turns the duration from a speed into seconds
    // at that moment. Children are refused too, as that conversion is done for roots only.
    if (Node* n = Live(manager_, index_, generation_); n != nullptr && n->parent == kNone && !n->started)
        n->speedBased = speedBased;
    return *this;
}

Tween Tween::SetKeepOnKillAll(bool keep) const {
    if (Node* n = Live(manager_, index_, generation_)) n->keepOnKillAll = keep;
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    // Each event has a single slot, so a second call replaces the first callback. StartNode marks
    // the start as fired even when the slot is empty, so a callback attached afterwards misses it.
    if (Node* n = Live(manager_, index_, generation_)) n->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (Node* n = Live(manager_, index_, generation_)) n->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (Node* n = Live(manager_, index_, generation_)) n->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (Node* n = Live(manager_, index_, generation_)) n->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (Node* n = Live(manager_, index_, generation_)) n->onKill = std::move(callback);
    return *this;
}

Tween Tween::Append(Tween tween) const {
    // Indices have meaning only within one core, so both handles must share a manager, and the
    // added tween must still be alive; if not, the call leaves the sequence as it was. The new
    // item goes at the sequence's current end.
    if (Node* s = Buildable(manager_, index_, generation_); s != nullptr && tween.manager_ == manager_ &&
                                                              Live(manager_, tween.index_, tween.generation_))
        CoreFor(manager_)->Add(index_, tween.index_, s->seqDuration, true, false);
    return *this;
}

Tween Tween::Join(Tween tween) const {
    // Uses the start time of the latest placement instead of the end, so the two run side by side.
    if (Node* s = Buildable(manager_, index_, generation_); s != nullptr && tween.manager_ == manager_ &&
                                                              Live(manager_, tween.index_, tween.generation_))
        CoreFor(manager_)->Add(index_, tween.index_, s->lastStart, true, false);
    return *this;
}

Tween Tween::Insert(float time, Tween tween) const {
    if (Buildable(manager_, index_, generation_) && tween.manager_ == manager_ &&
        Live(manager_, tween.index_, tween.generation_))
        CoreFor(manager_)->Add(index_, tween.index_, std::max(static_cast<double>(time), 0.0), false, false);
    return *this;
}

Tween Tween::Prepend(Tween tween) const {
    if (Buildable(manager_, index_, generation_) && tween.manager_ == manager_ &&
        Live(manager_, tween.index_, tween.generation_))
        CoreFor(manager_)->Add(index_, tween.index_, 0, true, true);
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // The gap is only extra length, with no item behind it. At duration 3, adding 1 makes 4, and
    // the next Append lands at 4. lastStart does not move, so a following Join still lines up with
    // the item before the gap.
    if (Node* s = Buildable(manager_, index_, generation_)) s->seqDuration += std::max(static_cast<double>(seconds), 0.0);
    return *this;
}

Tween Tween::PrependInterval(float seconds) const {
    if (Node* s = Buildable(manager_, index_, generation_))
        CoreFor(manager_)->Shift(*s, std::max(static_cast<double>(seconds), 0.0));
    return *this;
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
    // A callback placed exactly at the end still runs, because StepForward includes the end point
    // of each step.
    if (Node* s = Buildable(manager_, index_, generation_))
        CoreFor(manager_)->AddCallback(index_, s->seqDuration, std::move(callback));
    return *this;
}

Tween Tween::InsertCallback(float time, std::function<void()> callback) const {
    if (Buildable(manager_, index_, generation_))
        CoreFor(manager_)->AddCallback(index_, std::max(static_cast<double>(time), 0.0), std::move(callback));
    return *this;
}

Tween Tween::JoinCallback(std::function<void()> callback) const {
    if (Node* s = Buildable(manager_, index_, generation_))
        CoreFor(manager_)->AddCallback(index_, s->lastStart, std::move(callback));
    return *this;
}

Tween Tween::Pause() const {
    // Only flips the flag; position and loop count stay, so Play() resumes from the same place.
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->At(index_).playing = false;
    return *this;
}

Tween Tween::Play() const {
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->At(index_).playing = true;
    return *this;
}

void Tween::Kill(bool complete) const {
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->Kill(index_, complete);
}

void Tween::Complete() const {
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->Complete(index_);
}

void Tween::Rewind() const {
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->Rewind(index_);
}

void Tween::Restart() const {
    if (IsRoot(manager_, index_, generation_)) CoreFor(manager_)->Restart(index_);
}

void Tween::Goto(float time, bool andPlay) const {
    if (IsRoot(manager_, index_, generation_))
        CoreFor(manager_)->Goto(index_, std::max(static_cast<double>(time), 0.0), andPlay);
}

bool Tween::IsActive() const { return Live(manager_, index_, generation_) != nullptr; }

bool Tween::IsPlaying() const {
    const Node* n = Live(manager_, index_, generation_);
    if (n == nullptr || n->completed) return false;
    // A child plays while its sequences do.
    for (const Node* p = n; p != nullptr; p = p->parent == kNone ? nullptr : &CoreFor(manager_)->At(p->parent))
        if (!p->playing) return false;
    return true;
}

bool Tween::IsComplete() const {
    const Node* n = Live(manager_, index_, generation_);
    // A dead handle gives false even if its tween had finished before it was removed.
    return n != nullptr && n->completed;
}

bool Tween::IsSequence() const {
    const Node* n = Live(manager_, index_, generation_);
    return n != nullptr && n->kind == NodeKind::Sequence;
}

float Tween::Elapsed(bool includeLoops) const {
    const Node* n = Live(manager_, index_, generation_);
    if (n == nullptr) return 0;
    if (includeLoops) return static_cast<float>(n->position);
    const double len = TweenCore::LoopLength(*n);
    // On completion loopsDone already counts the last loop, so the subtraction below would give 0
    // for a finished tween. While running, len 2, position 5 and 2 loops done give 1.
    if (n->completed) return static_cast<float>(len);
    return static_cast<float>(n->position - len * n->loopsDone);
}

float Tween::Duration(bool includeLoops) const {
    const Node* n = Live(manager_, index_, generation_);
    if (n == nullptr) return 0;
    return static_cast<float>(includeLoops ? TweenCore::Total(*n) : TweenCore::LoopLength(*n));
}

int Tween::CompletedLoops() const {
    const Node* n = Live(manager_, index_, generation_);
    return n == nullptr ? 0 : n->loopsDone;
}

}  // namespace engine
