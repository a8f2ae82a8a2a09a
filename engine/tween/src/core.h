#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Object;
}

namespace engine::detail {

inline constexpr uint32_t kNone = 0xFFFFFFFFu;
// Positions this close to a boundary count as on it: float frame deltas summed in double
// must not make a loop end or a sequence event land a frame late.
inline constexpr double kTimeEps = 1e-7;

enum class NodeKind : uint8_t { Value, Punch, Shake, Jump, Path, Call, Interval, Sequence };
// Where a value tween reads and writes.
enum class Prop : uint8_t { Custom, Position, LocalPosition, LocalScale, Euler, LocalEuler };
enum class Life : uint8_t { Free, Alive, Dead };
// A control call made from a callback of the root being advanced, run once its walk returns.
enum class Pending : uint8_t { None, CompleteKill, Complete, Rewind, Restart, Goto };

struct Vals {
    float v[4] = {0, 0, 0, 0};
};

inline Vals ToVals(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline Vec3 ToVec3(const Vals& p) { return {p.v[0], p.v[1], p.v[2]}; }

// One placement in a sequence: a child tween/sequence, or a callback (child == kNone).
struct Item {
    double start = 0;  // placement start; a child plays from start + delay
    double delay = 0;  // the child's own delay, baked in when it was added
    uint32_t child = kNone;
    std::function<void()> callback;
};

struct Node {
    uint32_t generation = 1;
    Life life = Life::Free;
    NodeKind kind = NodeKind::Value;
    Prop prop = Prop::Custom;
    uint8_t mask = 0;  // components the tween drives (bit i = component i)
    RotateMode rotateMode = RotateMode::Shortest;
    PathType pathType = PathType::Linear;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    Pending pending = Pending::None;

    bool autoKill = true;
    bool playing = true;
    bool relative = false;
    bool fromApplied = false;
    bool speedBased = false;
    bool unscaled = false;
    bool keepOnKillAll = false;
    bool hasTarget = false;
    bool closed = false;
    bool fadeOut = true;
    bool delayDone = false;
    bool started = false;     // start values captured
    bool startFired = false;  // OnStart ran
    bool completed = false;
    bool busy = false;        // being advanced or completed right now
    bool silenced = false;    // target gone inside a sequence: skipped from now on
    bool atPassStart = true;  // sequence: callbacks at the head's position not yet fired
    bool pendingPlay = false;

    uint32_t parent = kNone;
    int loops = 1;
    int loopsDone = 0;
    int count = 0;       // vibrato, number of jumps
    float duration = 0;  // one loop; a speed until start when speed-based
    float delay = 0;
    float overshoot = kDefaultOvershoot;
    float power = 0;     // jump height, punch elasticity, shake randomness
    float pathLength = 0;
    double delayElapsed = 0;
    double position = 0;  // loops included, delay excluded
    double pendingTime = 0;

    double seqDuration = 0;
    double head = 0;  // sequence playhead in item time
    double lastStart = 0;
    // Cache: NextBreak(breakFrom) == nextBreak (none cached while breakFrom is infinite).
    double breakFrom = std::numeric_limits<double>::infinity();
    double nextBreak = 0;
    std::vector<Item> items;  // sorted by start, ties in insertion order

    Vals param;  // end value as built; punch vector, shake strength, jump end
    Vals start;
    Vals end;
    Ref<Object> object;
    Ref<Identifiable> target;
    std::function<Vals()> get;
    std::function<void(const Vals&)> set;
    std::function<float(float)> curve;
    std::function<void()> onUpdate, onStepComplete;
    // Everything above is read every frame; the rest is kept behind it so that an update
    // touches few cache lines.
    std::function<void()> onStart, onComplete, onKill;
    std::function<void()> call;  // delayed call
    TweenId id;
    std::vector<Vec3> points;    // path waypoints, then the resolved path; shake offsets
    std::vector<float> lengths;  // path arc-length table
};

class TweenCore {
public:
    TweenCore(TweenManager& owner, uint64_t seed);

    // Pool
    uint32_t NewNode(NodeKind kind);
    Node& At(uint32_t index) { return blocks_[index >> kBlockShift][index & kBlockMask]; }
    const Node& At(uint32_t index) const { return blocks_[index >> kBlockShift][index & kBlockMask]; }
    // The node, if the handle still names an alive one.
    Node* Resolve(uint32_t index, uint32_t generation);
    Node* ResolveRoot(uint32_t index, uint32_t generation);
    Tween Handle(uint32_t index) { return Tween(&owner_, index, At(index).generation); }
    void Reserve(int nodes);
    int ActiveCount() const { return alive_; }
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    void SetSeed(uint64_t seed);

    // Frame
    void Update(float scaledDelta, float unscaledDelta);

    // Control of roots
    void Kill(uint32_t index, bool complete);
    void Complete(uint32_t index);
    void Rewind(uint32_t index);
    void Restart(uint32_t index);
    void Goto(uint32_t index, double time, bool andPlay);
    template <class Match, class Action>
    int ForEachRoot(Match match, Action action);

    // Building
    void ApplyFrom(Node& n);
    void Add(uint32_t sequence, uint32_t child, double at, bool setsJoinPoint, bool prepend);
    void AddCallback(uint32_t sequence, double at, std::function<void()> callback);
    void Shift(Node& sequence, double seconds);
    bool CanBuild(const Node& sequence) const;

    // Timing
    static double LoopLength(const Node& n) {
        return n.kind == NodeKind::Sequence ? n.seqDuration : (n.duration > 0 ? static_cast<double>(n.duration) : 0.0);
    }
    static double Total(const Node& n) {
        return n.loops < 0 ? std::numeric_limits<double>::infinity() : LoopLength(n) * n.loops;
    }
    static bool Infinite(const Node& n) { return n.loops < 0; }

private:
    static constexpr uint32_t kBlockShift = 8;
    static constexpr uint32_t kBlockMask = (1u << kBlockShift) - 1;

    class RootScope;

    void Grow();
    void Flush();
    void KillNode(uint32_t index, bool fireOnKill);
    void Advance(uint32_t index, double delta);
    void CompleteNow(uint32_t index);
    void ProcessPending(uint32_t index);
    void FinishIfComplete(uint32_t index);
    bool Stopped() const;

    // Playback (playback.cpp)
    void StartNode(Node& n, bool fire);
    void GotoNode(Node& n, double position, bool fire);
    void GotoTween(Node& n, double position, bool fire);
    void GotoSequence(Node& s, double position, bool fire);
    void MovePlayhead(Node& s, double target, bool fire);
    bool StepForward(Node& s, double from, double to, bool inclusive, bool fire);
    void ResetNode(Node& n);
    void ResetChildren(Node& s);
    static bool IsReset(const Node& n);
    static bool NeedsGoto(const Node& n, double local);
    double MapTime(const Node& s, int loop, double local) const;
    double NextBreak(const Node& s, double head) const;
    double NextEvent(const Node& n, double position) const;

    // Values (values.cpp)
    bool CaptureStart(Node& n);
    void ApplyAt(Node& n, int loop, float t);
    bool Read(Node& n, Vals& out);
    void Write(Node& n, const Vals& v);
    float EaseOf(const Node& n, float t) const;
    float Distance(const Node& n) const;
    void BuildShake(Node& n);
    void BuildPath(Node& n);
    Vec3 PathPoint(const Node& n, float fraction) const;
    float Random01();

    TweenManager& owner_;
    std::vector<std::unique_ptr<Node[]>> blocks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> roots_;
    std::vector<uint32_t> dead_;
    uint32_t capacity_ = 0;
    int alive_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    uint64_t random_ = 0;
    bool updating_ = false;
    bool rootsDirty_ = false;  // a root was nested into a sequence
    uint32_t scopeRoot_ = kNone;
    uint32_t scopeGeneration_ = 0;
};

template <class Match, class Action>
int TweenCore::ForEachRoot(Match match, Action action) {
    int affected = 0;
    // Index loop: actions may add roots (callbacks creating tweens); those are not visited.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = roots_[i];
        const Node& n = At(index);
        if (n.life != Life::Alive || n.parent != kNone || !match(n)) continue;
        action(index);
        ++affected;
    }
    return affected;
}

}  // namespace engine::detail
