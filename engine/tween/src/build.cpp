/*
 * Assembles sequences by placing child tweens and callbacks on a timeline. Items stay sorted by
 * start time, and seqDuration grows to cover the latest end. CanBuild tells whether a sequence may
 * still change; Add and AddCallback do not check it themselves.
 */
#include <algorithm>

#include "engine/tween/src/core.h"

namespace engine::detail {

bool TweenCore::CanBuild(const Node& sequence) const {
    // A running sequence's items are being walked (and its parents' placements are fixed);
    // changing them would skip or repeat some.
    if (sequence.kind != NodeKind::Sequence) return false;
    for (const Node* n = &sequence; n != nullptr; n = n->parent == kNone ? nullptr : &At(n->parent))
        if (n->started) return false;
    return true;
}

void TweenCore::Add(uint32_t sequence, uint32_t child, double at, bool setsJoinPoint, bool prepend) {
    Node& s = At(sequence);
    Node& c = At(child);
    // A child can have one parent and must not have begun playing.
    if (child == sequence || c.parent != kNone || c.started || c.busy) return;
    // Refuses an ancestor as child, which would close a cycle.
    for (uint32_t p = s.parent; p != kNone; p = At(p).parent)
        if (p == child) return;
    if (c.loops < 0) c.loops = 1;  // a sequence needs a length
    c.speedBased = false;
    c.parent = sequence;
    // The delay is now part of the item's span, so the child must not wait for it again.
    c.delayDone = true;
    rootsDirty_ = true;
    const double span = static_cast<double>(c.delay) + Total(c);
    // Makes room at the front: items at 0 and 2 move to 3 and 5 for a span of 3.
    if (prepend) {
        Shift(s, span);
        at = 0;
    }
    Item item{at, static_cast<double>(c.delay), child, {}};
    // upper_bound puts the new item after those with an equal start, keeping insertion order.
    const auto pos = prepend ? s.items.begin()
                             : std::upper_bound(s.items.begin(), s.items.end(), at,
                                                [](double t, const Item& i) { return t < i.start; });
    s.items.insert(pos, std::move(item));
    // An item that ends inside the sequence does not lengthen it.
    s.seqDuration = std::max(s.seqDuration, at + span);
    if (setsJoinPoint) s.lastStart = at;
}

void TweenCore::AddCallback(uint32_t sequence, double at, std::function<void()> callback) {
    Node& s = At(sequence);
    Item item{at, 0, kNone, std::move(callback)};
    const auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                                      [](double t, const Item& i) { return t < i.start; });
    s.items.insert(pos, std::move(item));
    s.seqDuration = std::max(s.seqDuration, at);
}

void TweenCore::Shift(Node& sequence, double seconds) {
    for (Item& item : sequence.items) item.start += seconds;
    sequence.seqDuration += seconds;
    // Moves along so the join point still matches the item it was taken from.
    sequence.lastStart += seconds;
}

}  // namespace engine::detail
