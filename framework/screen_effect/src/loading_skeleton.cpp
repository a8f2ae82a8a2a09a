/*
 * Plays one skeletal animation at a time and reports its end. PlayAnimation remembers the track
 * entry it started, and the completion listener registered in OnCreate accepts only that entry
 * before it clears the state and runs the callback.
 */
#include "framework/screen_effect/loading_skeleton.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Norvu::Module::ScreenEffect {

void LoadingSkeleton::OnCreate() {
    skeletonGraphic_ = Owner().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skeletonGraphic_) {
        engine::LogError("LoadingSkeleton: no skeletal animation under " + Owner().Name());
        return;
    }
    engine::Ref<LoadingSkeleton> self(this);
    listener_ = skeletonGraphic_->OnComplete().AddListener([self](engine::TrackEntry& entry) {
        if (self) self->OnAnimationComplete(entry);
    });
}

void LoadingSkeleton::OnDestroy() {
    if (skeletonGraphic_) skeletonGraphic_->OnComplete().RemoveListener(listener_);
}

void LoadingSkeleton::PlayAnimation(std::string_view name, Callback endCallback) {
    isPlaying_ = true;
    // Replaces any callback still waiting, so an animation that is interrupted by a new one never
    // runs its own.
    endCallback_ = std::move(endCallback);
    if (!skeletonGraphic_) return;
    engine::TrackEntry& entry = skeletonGraphic_->SetAnimation(0, name, false);
    playing_ = entry.Valid() ? &entry : nullptr;
    if (playing_ == nullptr) engine::LogError("LoadingSkeleton: no animation " + std::string(name));
}

void LoadingSkeleton::OnAnimationComplete(engine::TrackEntry& entry) {
    // Completions of other entries, such as one that has since been replaced, must not end the
    // current play.
    if (&entry != playing_ || entry.TrackIndex() != 0) return;
    playing_ = nullptr;
    isPlaying_ = false;
    // The state is cleared and the callback moved out before the call, so a callback that starts
    // the next animation keeps its new entry, flag and callback.
    Callback callback = std::move(endCallback_);
    endCallback_ = nullptr;
    if (callback) callback();
}

}  // namespace Norvu::Module::ScreenEffect
