#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

class SkeletonAnimation;

/// One animation playing (or queued) on a track of a SkeletonAnimation. Owned by the
/// component; a reference stays valid while the entry is current or queued, and after it
/// ends until the component's next Update. The empty entry (returned for an unknown
/// animation or track) accepts every call and changes nothing.
class TrackEntry {
public:
    TrackEntry() = default;
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    /// False for the empty entry.
    bool Valid() const { return animation_ != nullptr; }
    explicit operator bool() const { return Valid(); }

    int TrackIndex() const { return track_; }
    /// Empty for the empty entry.
    const std::string& AnimationName() const;
    /// Seconds of one pass of the animation.
    float Duration() const { return animation_ != nullptr ? animation_->duration : 0.0f; }
    const SkeletonData::Animation* Animation() const { return animation_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    /// Seconds played since the entry started (scaled by its time scales); not clamped at
    /// the end: it keeps growing after a non-looping entry completes.
    float TrackTime() const { return trackTime_; }
    /// Seeks (negative: 0). Event keys and completions between the old and the new time do
    /// not fire; those after the new time do, as the entry plays on.
    void SetTrackTime(float seconds);
    /// The time the pose is taken at: the track time wrapped into [0, Duration) when
    /// looping, clamped to Duration when not.
    float AnimationTime() const;

    /// Multiplies the skeleton's scaled time for this entry (negative: 0; 0 freezes it).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Queued entries: >0 starts this many seconds of the previous entry's track time after
    /// it started; <=0 starts when the previous one ends, plus this (negative: earlier).
    float Delay() const { return delay_; }

    /// A non-looping entry that reached its end (its completion fired or was seeked past).
    bool IsComplete() const { return !loop_ && completions_ > 0; }
    /// Number of completions so far (loops played for a looping entry).
    int CompletionCount() const { return completions_; }

private:
    friend class SkeletonAnimation;

    void Reset(std::shared_ptr<const SkeletonData> data, const SkeletonData::Animation* animation, int track,
               bool loop);
    /// Seconds of this entry's time until the next event key or completion; what fires
    /// there is decided by the caller.
    float NextMomentTime() const;
    bool NextMomentIsEvent() const;
    bool HasMoments() const;
    /// Moves the cursor past the moment it points at (an event or a completion).
    void PassMoment();
    void SeekCursor(float seconds);

    std::shared_ptr<const SkeletonData> data_;  // keeps `animation_` alive after a data swap
    const SkeletonData::Animation* animation_ = nullptr;
    int track_ = -1;
    bool loop_ = false;
    float trackTime_ = 0;
    float timeScale_ = 1;
    float delay_ = 0;
    float startAt_ = 0;  // queued: the previous entry's track time at which this starts
    int eventLoop_ = 0;  // cursor: loop and index of the next event key to fire
    size_t eventIndex_ = 0;
    int completions_ = 0;
    unsigned seeks_ = 0;  // tells a running update that a handler moved the entry
    bool ended_ = false;
};

}  // namespace engine
