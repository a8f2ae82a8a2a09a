/*
 * Moves a node to an absolute time and runs the callbacks crossed on the way. GotoNode sends plain
 * nodes to GotoTween, which turns the position into a loop and a fraction for ApplyAt, and
 * sequences to GotoSequence, which plays forward loops one at a time and lets MovePlayhead carry
 * the children along. Children come back through GotoNode, so sequences can nest. Progress is kept
 * in the node itself: position, loopsDone, completed, and for a sequence head and atPassStart. A
 * callback may end playback, so Stopped() is checked before the node is touched again.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/src/core.h"

// Time is positional: every node is moved to a position ("go to time t") rather than stepped,
// so a large delta gives the same state as many small ones. A sequence moves its playhead
// from one event (child start, child loop end, child end, callback) to the next, so callbacks
// also run in the same order whatever the frame rate.

namespace engine::detail {
namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A position within kTimeEps of the end becomes exactly the end, so later tests such as p >=
// Total(n) do not miss it by rounding.
double SnapToEnd(double position, double total) {
    const double p = std::clamp(position, 0.0, total);
    return total - p < kTimeEps ? total : p;
}
}  // namespace

void TweenCore::StartNode(Node& n, bool fire) {
    // A sequence has no start value of its own; its children capture theirs when the playhead
    // first reaches them. A failed capture silences the node and leaves started false.
    if (n.kind != NodeKind::Sequence && !CaptureStart(n)) {
        n.silenced = true;
        return;
    }
    n.started = true;
    if (fire && !n.startFired) {
        n.startFired = true;
        if (n.onStart) n.onStart();
    }
}

void TweenCore::GotoNode(Node& n, double position, bool fire) {
    if (n.kind == NodeKind::Sequence)
        GotoSequence(n, position, fire);
    else
        GotoTween(n, position, fire);
}

// The new state is stored before the first callback, so a callback that queries the node sees it.
// onUpdate runs first, then onStepComplete once per loop end crossed, then call and onComplete.
void TweenCore::GotoTween(Node& n, double position, bool fire) {
    const double len = LoopLength(n);
    const double p = SnapToEnd(position, Total(n));
    const bool forward = p >= n.position;
    int done;
    int loop;
    float t;
    if (len <= 0) {
        // Zero length: every play is an instant (one per update when infinite).
        done = Infinite(n) ? n.loopsDone + 1 : n.loops;
        loop = std::max(done - 1, 0);
        t = 1;
    } else if (!Infinite(n) && p >= Total(n)) {
        done = n.loops;
        loop = n.loops - 1;
        t = 1;
    } else {
        // With len 2 and p 3, loops is 1.5: one loop is done and loop 1 stands at t 0.5. At p 4 in
        // a longer tween the result is loop 2 at t 0, not loop 1 at t 1.
        const double loops = p / len;
        double whole = std::floor(loops);
        if ((whole + 1) * len - p < kTimeEps) ++whole;  // on a loop end, up to rounding
        done = static_cast<int>(whole);
        loop = done;
        t = static_cast<float>(std::clamp(loops - whole, 0.0, 1.0));
    }
    // Odd loops run back, so a Yoyo tween with 2 loops ends in loop 1 at t 0, on its start value.
    if (n.loopType == LoopType::Yoyo && (loop & 1) != 0) t = 1 - t;
    n.position = p;
    ApplyAt(n, loop, t);
    const int before = n.loopsDone;
    n.loopsDone = done;
    const bool finished = !Infinite(n) && done >= n.loops;
    const bool justCompleted = finished && !n.completed;
    n.completed = finished;
    if (!fire) return;
    if (n.onUpdate) {
        n.onUpdate();
        if (Stopped()) return;
    }
    if (forward && n.onStepComplete) {
        for (int k = before; k < done; ++k) {
            n.onStepComplete();
            if (Stopped()) return;
        }
    }
    if (!justCompleted) return;
    if (n.call) {
        n.call();
        if (Stopped()) return;
    }
    if (n.onComplete) n.onComplete();
}

double TweenCore::MapTime(const Node& s, int loop, double local) const {
    const double len = s.seqDuration;
    double x = s.loopType == LoopType::Yoyo && (loop & 1) != 0 ? len - local : local;
    // The ease comes after the mirroring, so an odd Yoyo loop retraces the same eased path. With
    // len 4 and no ease, local 1 in loop 1 maps to 3. An overshooting ease can leave 0..len;
    // StepForward clamps each child's own time.
    if ((s.ease != Ease::Linear || s.curve) && len > 0)
        x = len * static_cast<double>(EaseOf(s, static_cast<float>(x / len)));
    return x;
}

void TweenCore::GotoSequence(Node& s, double position, bool fire) {
    const double len = s.seqDuration;
    const double total = Total(s);
    const double p = SnapToEnd(position, total);

    if (p < s.position) {
        // Backwards (Goto, a yoyo parent): straight there; callbacks run forwards only.
        int loop = len > 0 ? static_cast<int>(std::floor((p + kTimeEps) / len)) : 0;
        if (!Infinite(s)) loop = std::min(loop, s.loops - 1);
        s.position = p;
        s.loopsDone = loop;
        s.completed = false;
        // kTimeEps can round the loop up and make p - loop * len slightly negative, hence the
        // clamp. Loops in between are not replayed.
        MovePlayhead(s, MapTime(s, loop, std::clamp(p - loop * len, 0.0, len)), fire);
        if (fire && s.onUpdate && !Stopped()) s.onUpdate();
        return;
    }

    if (len <= 0) {
        // A finite sequence of zero length runs all its remaining plays in one call; an infinite
        // one runs a single play per call, as it would otherwise loop forever here.
        const int plays = s.completed ? 0 : (Infinite(s) ? 1 : s.loops - s.loopsDone);
        for (int i = 0; i < plays; ++i) {
            // This sets atPassStart again; without it MovePlayhead would find target equal to head
            // and run nothing on the second play.
            if (s.loopsDone > 0) ResetChildren(s);
            MovePlayhead(s, 0, fire);
            if (Stopped()) return;
            ++s.loopsDone;
            if (fire && s.onStepComplete) {
                s.onStepComplete();
                if (Stopped()) return;
            }
        }
        s.position = 0;
        if (!Infinite(s) && !s.completed) {
            s.completed = true;
            if (fire && s.onComplete) {
                s.onComplete();
                if (Stopped()) return;
            }
        }
        if (fire && s.onUpdate) s.onUpdate();
        return;
    }

    // After completion loopsDone equals loops, which is one past the last valid loop index, hence
    // the cap.
    int loop = Infinite(s) ? s.loopsDone : std::min(s.loopsDone, s.loops - 1);
    // Each loop is played to its end before the next begins. With len 2, 3 loops and a move from 1
    // to 5, loop 0 runs to 2, loop 1 to 4, and the last loop stops at local time 1.
    while (true) {
        const double loopStart = loop * len;
        const bool last = !Infinite(s) && loop >= s.loops - 1;
        if (last || p < loopStart + len - kTimeEps) {
            MovePlayhead(s, MapTime(s, loop, std::clamp(p - loopStart, 0.0, len)), fire);
            if (Stopped()) return;
            s.position = p;
            if (last && p >= total && !s.completed) {
                s.loopsDone = s.loops;
                s.completed = true;
                if (fire && s.onStepComplete) {
                    s.onStepComplete();
                    if (Stopped()) return;
                }
                if (fire && s.onComplete) {
                    s.onComplete();
                    if (Stopped()) return;
                }
            }
            break;
        }
        MovePlayhead(s, MapTime(s, loop, len), fire);
        if (Stopped()) return;
        s.loopsDone = loop + 1;
        s.position = loopStart + len;
        if (fire && s.onStepComplete) {
            s.onStepComplete();
            if (Stopped()) return;
        }
        // Yoyo turns around in place; the other loop types replay from the start values.
        if (s.loopType != LoopType::Yoyo) ResetChildren(s);
        ++loop;
    }
    if (fire && s.onUpdate) s.onUpdate();
}

void TweenCore::MovePlayhead(Node& s, double target, bool fire) {
    // The second test lets a fresh pass run the items placed at time 0 even when the target is 0
    // too.
    if (target > s.head || (target == s.head && s.atPassStart)) {
        double from = s.head;
        bool inclusive = s.atPassStart;
        while (true) {
            // The next event only changes once the head passes it: reuse it until then.
            if (from < s.breakFrom || from + kTimeEps >= s.nextBreak) {
                s.breakFrom = from;
                s.nextBreak = NextBreak(s, from);
            }
            const double to = std::min(s.nextBreak, target);
            if (!StepForward(s, from, to, inclusive, fire)) return;
            s.head = to;
            s.atPassStart = false;
            // Only the first step of a pass includes its own starting point; otherwise a callback
            // lying exactly at `from` would run twice.
            inclusive = false;
            from = to;
            if (from >= target) return;
        }
    }
    if (target >= s.head) return;
    // Backwards: later items first, so the earliest one writes a shared property last.
    for (size_t k = s.items.size(); k-- > 0;) {
        const uint32_t ci = s.items[k].child;
        if (ci == kNone) continue;
        const double childStart = s.items[k].start + s.items[k].delay;
        Node& c = At(ci);
        if (!c.started || c.silenced) continue;
        if (target <= childStart + kTimeEps) {
            if (!IsReset(c)) ResetNode(c);
        } else {
            const double local = std::min(target - childStart, Total(c));
            if (local != c.position) GotoNode(c, local, fire);
        }
        if (Stopped()) return;
    }
    s.head = target;
    if (target <= kTimeEps) s.atPassStart = true;
}

// Covers the span after `from` up to and including `to`: a callback at 1 runs in the step 0 to 1
// and not in 1 to 2. Returns false once Stopped() holds, and the caller then leaves head
// unchanged.
bool TweenCore::StepForward(Node& s, double from, double to, bool inclusive, bool fire) {
    for (size_t k = 0; k < s.items.size(); ++k) {
        Item& item = s.items[k];
        if (item.child == kNone) {
            const double at = item.start;
            const bool passed =
                (inclusive ? at >= from - kTimeEps : at > from + kTimeEps) && at <= to + kTimeEps;
            if (passed && fire && item.callback) {
                item.callback();
                if (Stopped()) return false;
            }
            continue;
        }
        const double childStart = item.start + item.delay;
        if (to + kTimeEps < childStart) continue;
        Node& c = At(item.child);
        if (c.silenced) continue;
        if (c.hasTarget && !c.target) {
            c.silenced = true;
            continue;
        }
        const double local = SnapToEnd(to - childStart, Total(c));
        if (!c.started) {
            StartNode(c, fire);
            if (Stopped()) return false;
            if (c.silenced) continue;
        } else if (!NeedsGoto(c, local)) {
            continue;
        }
        GotoNode(c, local, fire);
        if (Stopped()) return false;
    }
    return true;
}

bool TweenCore::NeedsGoto(const Node& n, double local) {
    if (local != n.position) return true;
    // A nested sequence at the start of a pass still has its items at time 0 to run, although its
    // position already equals local.
    if (n.kind == NodeKind::Sequence && n.atPassStart) return true;
    // Catches a zero-length child after a reset: local and position are both 0, yet it still has
    // to play.
    return !n.completed && local >= Total(n);
}

bool TweenCore::IsReset(const Node& n) {
    return n.position == 0 && n.loopsDone == 0 && !n.completed &&
           (n.kind != NodeKind::Sequence || n.atPassStart);
}

void TweenCore::ResetChildren(Node& s) {
    for (size_t k = s.items.size(); k-- > 0;) {
        const uint32_t ci = s.items[k].child;
        if (ci == kNone) continue;
        Node& c = At(ci);
        if (c.started && !c.silenced && !IsReset(c)) ResetNode(c);
    }
    s.head = 0;
    s.atPassStart = true;
}

// Restores the start values without running callbacks. started stays set, so the next pass reuses
// the captured start instead of reading the property again.
void TweenCore::ResetNode(Node& n) {
    if (n.kind == NodeKind::Sequence)
        ResetChildren(n);
    else if (n.started && !n.silenced)
        ApplyAt(n, 0, 0);
    n.position = 0;
    n.loopsDone = 0;
    n.completed = false;
}

double TweenCore::NextBreak(const Node& s, double head) const {
    double best = kInfinity;
    for (const Item& item : s.items) {
        if (item.start >= best) break;  // sorted: nothing later can come sooner
        if (item.child == kNone) {
            if (item.start > head + kTimeEps) best = item.start;
            continue;
        }
        const Node& c = At(item.child);
        const double childStart = item.start + item.delay;
        if (childStart > head + kTimeEps) {
            best = std::min(best, childStart);
            continue;
        }
        // For a running child, head is converted to the child's time and the answer back again. A
        // child at 2 with loops of 3 and head at 4 gives 2 + 3 = 5.
        if (childStart + Total(c) > head + kTimeEps)
            best = std::min(best, childStart + NextEvent(c, head - childStart));
    }
    return best;
}

double TweenCore::NextEvent(const Node& n, double position) const {
    const double len = LoopLength(n);
    const double total = Total(n);
    if (len <= 0) return total;
    const double loop = std::floor((position + kTimeEps) / len);
    double best = std::min((loop + 1) * len, total);
    // Events inside a nested sequence's forward pass; an eased one maps time non-linearly,
    // so only its loop ends count.
    const bool forwardPass = n.loopType != LoopType::Yoyo || std::fmod(loop, 2.0) == 0;
    if (n.kind == NodeKind::Sequence && n.ease == Ease::Linear && !n.curve && forwardPass) {
        const double inner = NextBreak(n, position - loop * len);
        if (inner < len) best = std::min(best, loop * len + inner);
    }
    return best;
}

}  // namespace engine::detail
