#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
TweenCore& CoreOf(TweenManager& manager);
}

/// Owns every tween and sequence (pooled); builders are in engine/tween/builders.h and
/// engine/tween/object_tweens.h. Callbacks may create and kill tweens (also the running one)
/// during Update: killed ones die at once, their slots are reclaimed after the pass, and
/// tweens created during an update first advance on the next one. Main thread only.
class TweenManager {
public:
    /// Seed 0 picks a fixed default seed, so shakes are deterministic either way.
    TweenManager();
    explicit TweenManager(uint64_t randomSeed);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every playing root tween and sequence; the engine calls it once per frame.
    void Update(float scaledDelta, float unscaledDelta);

    /// Ease given to tweens built afterwards that name none (starts as OutQuad).
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const;
    /// Reserves room so that no pool grows while fewer are alive.
    void SetCapacity(int tweens, int sequences);
    /// Reseeds the generator used by shakes.
    void SetRandomSeed(uint64_t seed);

    /// Alive tweens and sequences, children of sequences included.
    int ActiveCount() const;

    // Groups (root tweens and sequences only; return how many were affected)
    /// Kills every root tween except those marked SetKeepOnKillAll, unless includeKept.
    int KillAll(bool complete = false, bool includeKept = false);
    int KillTarget(const Identifiable* target, bool complete = false);
    int KillId(const TweenId& id, bool complete = false);
    int CompleteTarget(const Identifiable* target);
    int CompleteId(const TweenId& id);
    /// True when a root tween with this id is alive, playing and not at its end.
    bool IsPlayingId(const TweenId& id) const;
    int PauseId(const TweenId& id);
    int PlayId(const TweenId& id);

private:
    friend class Tween;
    friend detail::TweenCore& detail::CoreOf(TweenManager& manager);

    std::unique_ptr<detail::TweenCore> core_;
};

}  // namespace engine
