/*
 * Owns the pool of tween nodes and drives their lifetime. Update walks the root list and Advance
 * takes each playing root through its delay, its start and its movement. Control calls such as
 * Kill or Goto act at once on an idle root; while the root is busy they are mostly parked in
 * pending, and Advance runs the parked call after its walk. A killed node keeps its slot until
 * Flush, called at both ends of Update, so code still unwinding through a callback can go on
 * reading it.
 */
#include "engine/tween/src/core.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/tween/tween_manager.h"

namespace engine::detail {

// Marks the root whose walk is running, so that a callback killing it or asking for another
// control call stops the walk at once; nests when a callback drives another root.
class TweenCore::RootScope {
public:
    // Keeps the outer scope so that the destructor can put it back: when a callback of root 5
    // drives root 9, scopeRoot_ goes 5, 9, 5.
    RootScope(TweenCore& core, uint32_t index)
        : core_(core), root_(core.scopeRoot_), generation_(core.scopeGeneration_) {
        core.scopeRoot_ = index;
        // The index alone is not enough, since a recycled slot has the same index but another
        // generation.
        core.scopeGeneration_ = core.At(index).generation;
    }
    ~RootScope() {
        core_.scopeRoot_ = root_;
        core_.scopeGeneration_ = generation_;
    }
    RootScope(const RootScope&) = delete;
    RootScope& operator=(const RootScope&) = delete;

private:
    TweenCore& core_;
    uint32_t root_;
    uint32_t generation_;
};

TweenCore::TweenCore(TweenManager& owner, uint64_t seed) : owner_(owner) { SetSeed(seed); }

// The state never starts at 0, and equal seeds give equal starting states.
void TweenCore::SetSeed(uint64_t seed) { random_ = seed == 0 ? 0x2545F4914F6CDD1Dull : seed; }

void TweenCore::Grow() {
    // Only the pointer to a block can move when blocks_ grows, so a Node reference held across a
    // callback that creates tweens stays valid.
    blocks_.push_back(std::make_unique<Node[]>(kBlockMask + 1));
    const uint32_t first = capacity_;
    capacity_ += kBlockMask + 1;
    // Lowest index handed out first.
    for (uint32_t i = capacity_; i > first; --i) free_.push_back(i - 1);
}

// Rounds up to whole blocks: 300 nodes on an empty pool give 2 blocks, 512 slots. A negative count
// adds nothing.
void TweenCore::Reserve(int nodes) {
    while (capacity_ < static_cast<uint32_t>(std::max(nodes, 0))) Grow();
    roots_.reserve(capacity_);
    dead_.reserve(capacity_);
    free_.reserve(capacity_);
}

uint32_t TweenCore::NewNode(NodeKind kind) {
    if (free_.empty()) Grow();
    const uint32_t index = free_.back();
    free_.pop_back();
    Node& n = At(index);
    n.life = Life::Alive;
    n.kind = kind;
    n.ease = kind == NodeKind::Sequence ? Ease::Linear : defaultEase_;
    roots_.push_back(index);
    ++alive_;
    return index;
}

// Returns null for a dead or free slot and for one reused since the handle was made. kNone fails
// the range test.
Node* TweenCore::Resolve(uint32_t index, uint32_t generation) {
    if (index >= capacity_) return nullptr;
    Node& n = At(index);
    return n.generation == generation && n.life == Life::Alive ? &n : nullptr;
}

// A tween nested in a sequence is refused, because its parent drives it.
Node* TweenCore::ResolveRoot(uint32_t index, uint32_t generation) {
    Node* n = Resolve(index, generation);
    return n != nullptr && n->parent == kNone ? n : nullptr;
}

void TweenCore::KillNode(uint32_t index, bool fireOnKill) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    // Marked dead before the children and onKill are reached, so a callback that kills this node
    // again returns at the check above and the node is counted and queued once.
    n.life = Life::Dead;
    n.pending = Pending::None;
    --alive_;
    dead_.push_back(index);
    // Children die with their sequence, but their own onKill does not run.
    for (size_t i = 0; i < n.items.size(); ++i)
        if (n.items[i].child != kNone) KillNode(n.items[i].child, false);
    if (fireOnKill && n.onKill) n.onKill();
}

void TweenCore::Flush() {
    if (dead_.empty() && !rootsDirty_) return;
    rootsDirty_ = false;
    // Slots must leave roots_ before they return to free_, or a reused index would be listed
    // twice. Survivors keep their order, so roots go on advancing in creation order.
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [this](uint32_t i) {
                                    const Node& n = At(i);
                                    return n.life != Life::Alive || n.parent != kNone;
                                }),
                 roots_.end());
    for (uint32_t index : dead_) {
        Node& n = At(index);
        // Keep the vectors' memory for the next tween in this slot.
        std::vector<Vec3> points = std::move(n.points);
        std::vector<float> lengths = std::move(n.lengths);
        std::vector<Item> items = std::move(n.items);
        points.clear();
        lengths.clear();
        items.clear();
        // Skips 0 on wrap-around: 0xFFFFFFFF is followed by 1. The change of generation makes old
        // handles fail in Resolve.
        const uint32_t generation = n.generation + 1 == 0 ? 1 : n.generation + 1;
        // Also destroys the stored callbacks, and with them whatever they captured.
        n = Node{};
        n.generation = generation;
        n.points = std::move(points);
        n.lengths = std::move(lengths);
        n.items = std::move(items);
        free_.push_back(index);
    }
    dead_.clear();
}

bool TweenCore::Stopped() const {
    if (scopeRoot_ == kNone) return false;
    const Node& r = At(scopeRoot_);
    return r.generation != scopeGeneration_ || r.life != Life::Alive || r.pending != Pending::None;
}

void TweenCore::Update(float scaledDelta, float unscaledDelta) {
    assert(!updating_ && "TweenManager::Update must not be called from a tween callback");
    if (updating_) return;  // release builds: ignore rather than reclaim slots mid-pass
    Flush();
    updating_ = true;
    // Roots added during the pass (created by callbacks) first advance on the next update.
    const size_t count = roots_.size();
    // Goes by index because a callback may add roots and make roots_ reallocate.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = roots_[i];
        const Node& n = At(index);
        if (n.life != Life::Alive || n.parent != kNone || !n.playing || n.busy) continue;
        Advance(index, n.unscaled ? unscaledDelta : scaledDelta);
    }
    updating_ = false;
    Flush();
}

void TweenCore::Advance(uint32_t index, double delta) {
    Node& n = At(index);
    // The target is gone, so the tween ends without onKill or any other callback.
    if (n.hasTarget && !n.target) {
        KillNode(index, false);
        return;
    }
    {
        RootScope scope(*this, index);
        n.busy = true;
        double step = delta;
        bool run = true;
        if (!n.delayDone) {
            n.delayElapsed += delta;
            if (n.delayElapsed < n.delay) {
                run = false;
            } else {
                // Time beyond the delay is carried into the tween: delay 0.5, elapsed 0.48 and
                // delta 0.04 leave a step of 0.02.
                step = n.delayElapsed - n.delay;
                n.delayDone = true;
            }
        }
        if (run && !n.started) {
            StartNode(n, true);
            run = !Stopped() && !n.silenced;
        }
        if (run) GotoNode(n, n.position + step, true);
        // Must be cleared before ProcessPending, whose calls would otherwise find the root busy
        // and park themselves again.
        n.busy = false;
        if (n.silenced) KillNode(index, false);
    }
    if (n.pending != Pending::None) ProcessPending(index);
    FinishIfComplete(index);
}

void TweenCore::FinishIfComplete(uint32_t index) {
    Node& n = At(index);
    if (n.life != Life::Alive || !n.completed || n.pending != Pending::None) return;
    // Without autoKill the finished root stays alive but paused, so it can still be rewound or
    // restarted.
    if (n.autoKill)
        KillNode(index, true);
    else
        n.playing = false;
}

void TweenCore::ProcessPending(uint32_t index) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    const Pending pending = n.pending;
    // Cleared before the call runs: Stopped reports true while anything is pending, and a request
    // parked during the call must not be wiped afterwards.
    n.pending = Pending::None;
    switch (pending) {
        case Pending::None:
            break;
        case Pending::CompleteKill:
            Kill(index, true);
            break;
        case Pending::Complete:
            Complete(index);
            break;
        case Pending::Rewind:
            Rewind(index);
            break;
        case Pending::Restart:
            Restart(index);
            break;
        case Pending::Goto:
            Goto(index, n.pendingTime, n.pendingPlay);
            break;
    }
}

void TweenCore::CompleteNow(uint32_t index) {
    Node& n = At(index);
    const bool wasComplete = n.completed;
    {
        RootScope scope(*this, index);
        n.busy = true;
        n.delayDone = true;
        if (!n.started) StartNode(n, false);
        // Moves to the end of the last loop, 6 seconds for 3 loops of 2, with fire off. The
        // completion callbacks run further down instead, once busy is clear, so control calls made
        // from them act at once.
        if (!n.silenced) GotoNode(n, Total(n), false);
        n.busy = false;
    }
    if (n.silenced) {
        KillNode(index, false);
        return;
    }
    // wasComplete keeps onComplete from running twice for a root that had already reached its end.
    if (n.life != Life::Alive || wasComplete || !n.completed) return;
    if (n.call) n.call();
    // The delayed call may have killed this node, so its life is tested again.
    if (n.life == Life::Alive && n.onComplete) n.onComplete();
}

void TweenCore::Kill(uint32_t index, bool complete) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    // An endless tween has no end to jump to, so it is killed where it stands even when completion
    // was asked for.
    if (!complete || Infinite(n)) {
        KillNode(index, true);
        return;
    }
    if (n.busy) {
        n.pending = Pending::CompleteKill;
        return;
    }
    CompleteNow(index);
    // Does nothing if a completion callback has already killed the root.
    KillNode(index, true);
}

void TweenCore::Complete(uint32_t index) {
    Node& n = At(index);
    if (n.life != Life::Alive || Infinite(n)) return;
    if (n.busy) {
        n.pending = Pending::Complete;
        return;
    }
    CompleteNow(index);
    FinishIfComplete(index);
}

void TweenCore::Rewind(uint32_t index) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    if (n.busy) {
        n.pending = Pending::Rewind;
        return;
    }
    ResetNode(n);
    n.delayDone = false;
    n.delayElapsed = 0;
    n.playing = false;
}

void TweenCore::Restart(uint32_t index) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    if (n.busy) {
        n.pending = Pending::Restart;
        return;
    }
    Rewind(index);
    // Has to follow Rewind, which leaves the root paused.
    n.playing = true;
}

void TweenCore::Goto(uint32_t index, double time, bool andPlay) {
    Node& n = At(index);
    if (n.life != Life::Alive) return;
    if (n.busy) {
        n.pending = Pending::Goto;
        n.pendingTime = time;
        n.pendingPlay = andPlay;
        return;
    }
    {
        RootScope scope(*this, index);
        n.busy = true;
        n.delayDone = true;
        if (!n.started) StartNode(n, false);
        if (!n.silenced) GotoNode(n, time, false);
        n.busy = false;
    }
    if (n.silenced) {
        KillNode(index, false);
        return;
    }
    // FinishIfComplete is not called here, so a jump to the end does not by itself kill an
    // autoKill root.
    n.playing = andPlay;
}

}  // namespace engine::detail
