/*
 * Gives callers their interface to the tween system by forwarding to the TweenCore that the
 * manager owns. The bulk calls pair a test with an action in ForEachRoot, which visits the alive
 * roots listed when the call begins and returns how many matched. Tweens nested in a sequence are
 * therefore reached only through that sequence.
 */
#include "engine/tween/tween_manager.h"

#include "engine/tween/src/core.h"

namespace engine {

namespace detail {
TweenCore& CoreOf(TweenManager& manager) { return *manager.core_; }
}  // namespace detail

using detail::Node;

// Seed 0 is swapped for a fixed constant in SetSeed, so default managers start from the same
// random state.
TweenManager::TweenManager() : TweenManager(0) {}
TweenManager::TweenManager(uint64_t randomSeed)
    : core_(std::make_unique<detail::TweenCore>(*this, randomSeed)) {}
// Defined here because deleting through unique_ptr needs the complete TweenCore type from core.h.
TweenManager::~TweenManager() = default;

void TweenManager::Update(float scaledDelta, float unscaledDelta) { core_->Update(scaledDelta, unscaledDelta); }
void TweenManager::SetDefaultEase(Ease ease) { core_->SetDefaultEase(ease); }
Ease TweenManager::DefaultEase() const { return core_->DefaultEase(); }
// Tweens and sequences share one pool, so only the sum matters.
void TweenManager::SetCapacity(int tweens, int sequences) { core_->Reserve(tweens + sequences); }
void TweenManager::SetRandomSeed(uint64_t seed) { core_->SetSeed(seed); }
int TweenManager::ActiveCount() const { return core_->ActiveCount(); }

int TweenManager::KillAll(bool complete, bool includeKept) {
    return core_->ForEachRoot([includeKept](const Node& n) { return includeKept || !n.keepOnKillAll; },
                              [this, complete](uint32_t i) { core_->Kill(i, complete); });
}

int TweenManager::KillTarget(const Identifiable* target, bool complete) {
    // Keeps a null argument from matching tweens that have no target.
    if (target == nullptr) return 0;
    return core_->ForEachRoot([target](const Node& n) { return n.target.Get() == target; },
                              [this, complete](uint32_t i) { core_->Kill(i, complete); });
}

int TweenManager::KillId(const TweenId& id, bool complete) {
    // Keeps an unset id from matching tweens that were never given one.
    if (!id.IsSet()) return 0;
    return core_->ForEachRoot([&id](const Node& n) { return n.id == id; },
                              [this, complete](uint32_t i) { core_->Kill(i, complete); });
}

int TweenManager::CompleteTarget(const Identifiable* target) {
    if (target == nullptr) return 0;
    return core_->ForEachRoot([target](const Node& n) { return n.target.Get() == target; },
                              [this](uint32_t i) { core_->Complete(i); });
}

int TweenManager::CompleteId(const TweenId& id) {
    if (!id.IsSet()) return 0;
    return core_->ForEachRoot([&id](const Node& n) { return n.id == id; },
                              [this](uint32_t i) { core_->Complete(i); });
}

bool TweenManager::IsPlayingId(const TweenId& id) const {
    if (!id.IsSet()) return false;
    // The action is empty because only the count is wanted. A root still waiting out its delay
    // counts as playing; a paused one does not.
    return core_->ForEachRoot([&id](const Node& n) { return n.id == id && n.playing && !n.completed; },
                              [](uint32_t) {}) > 0;
}

int TweenManager::PauseId(const TweenId& id) {
    if (!id.IsSet()) return 0;
    // Only the flag changes, even for a busy root, so position and elapsed delay are kept and
    // PlayId resumes from there.
    return core_->ForEachRoot([&id](const Node& n) { return n.id == id; },
                              [this](uint32_t i) { core_->At(i).playing = false; });
}

int TweenManager::PlayId(const TweenId& id) {
    if (!id.IsSet()) return 0;
    return core_->ForEachRoot([&id](const Node& n) { return n.id == id; },
                              [this](uint32_t i) { core_->At(i).playing = true; });
}

}  // namespace engine
