/*
 * Tracks how far one animation has played and which event key or completion comes next. The cursor
 * is eventLoop_, eventIndex_ and completions_: SeekCursor places it for a given time,
 * NextMomentTime and NextMomentIsEvent read it, and PassMoment advances it by one. Event keys must
 * be sorted by time.
 */
#include "engine/skeleton/track_entry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
const std::string kNoName;
}

const std::string& TrackEntry::AnimationName() const {
    return animation_ != nullptr ? animation_->name : kNoName;
}

void TrackEntry::Reset(std::shared_ptr<const SkeletonData> data, const SkeletonData::Animation* animation,
                       int track, bool loop) {
    data_ = std::move(data);
    animation_ = animation;
    track_ = track;
    loop_ = loop;
    trackTime_ = 0;
    timeScale_ = 1;
    delay_ = 0;
    startAt_ = 0;
    eventLoop_ = 0;
    eventIndex_ = 0;
    completions_ = 0;
    ended_ = false;
}

void TrackEntry::SetLoop(bool loop) {
    if (animation_ == nullptr || loop == loop_)
        return;
    loop_ = loop;
    // The cursor counts loops differently in each mode; without this a looping switch would
    // replay every loop already played as one burst of events.
    SeekCursor(trackTime_);
}

void TrackEntry::SetTrackTime(float seconds) {
    if (animation_ == nullptr)
        return;
    // NaN and infinity become 0 as well as negatives, so the loop arithmetic in SeekCursor gets a
    // finite time.
    trackTime_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    SeekCursor(trackTime_);
}

// With duration 2, track time 5 gives 1 when looping and 2 when not; exactly 2 wraps to 0 when
// looping. The zero check avoids fmod by zero, which gives NaN.
float TrackEntry::AnimationTime() const {
    const float d = Duration();
    if (d <= 0)
        return 0;
    if (loop_)
        return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

void TrackEntry::SeekCursor(float seconds) {
    ++seeks_;
    eventLoop_ = 0;
    eventIndex_ = 0;
    completions_ = 0;
    if (seconds <= 0 || animation_ == nullptr)
        return;  // at the start nothing has happened yet
    const float d = animation_->duration;
    const auto& events = animation_->events;
    // Finds the first key strictly later than `t`, so a key exactly at the sought time counts as
    // already fired.
    auto firstAfter = [&](float t) {
        return static_cast<size_t>(
            std::upper_bound(events.begin(), events.end(), t,
                             [](float v, const SkeletonData::EventKey& e) { return v < e.time; }) -
            events.begin());
    };
    // With duration 2 and keys at 0.5 and 1.5, seeking to 5 gives two loops and index 1, next
    // firing at 5.5. Seeking to 5.8 passes both keys, so the cursor moves to loop 3, index 0, at
    // 6.5.
    if (loop_ && d > 0) {
        const int loops = static_cast<int>(std::floor(seconds / d));
        completions_ = loops;
        eventLoop_ = loops;
        eventIndex_ = firstAfter(seconds - static_cast<float>(loops) * d);
        if (eventIndex_ >= events.size()) {
            ++eventLoop_;
            eventIndex_ = 0;
        }
    } else {
        completions_ = seconds >= d ? 1 : 0;
        eventIndex_ = firstAfter(seconds);
    }
}

// A looping entry with a positive duration never runs out; otherwise the moments are the remaining
// keys and a single completion.
bool TrackEntry::HasMoments() const {
    if (animation_ == nullptr)
        return false;
    const bool looping = loop_ && animation_->duration > 0;
    const bool hasEvent = eventIndex_ < animation_->events.size() && (looping || eventLoop_ == 0);
    return hasEvent || looping || completions_ == 0;
}

bool TrackEntry::NextMomentIsEvent() const {
    const float d = animation_->duration;
    const bool looping = loop_ && d > 0;
    const bool hasEvent = eventIndex_ < animation_->events.size() && (looping || eventLoop_ == 0);
    const bool hasCompletion = looping || completions_ == 0;
    if (!hasEvent)
        return false;
    // Keys timed beyond the duration of a non-looping entry still come up after its completion.
    if (!hasCompletion)
        return true;
    const float eventAt = static_cast<float>(eventLoop_) * d + animation_->events[eventIndex_].time;
    // With duration 2, a key at 2 in loop 0 ties with the first completion and goes first, as 0 <=
    // 0. A key at 0 in loop 1 also ties at 2 but waits, as 1 > 0.
    const float completionAt = looping ? static_cast<float>(completions_ + 1) * d : d;
    // A key at the very end of a loop fires before that loop completes; a key at 0 of the
    // following loop fires after.
    return eventAt < completionAt || (eventAt == completionAt && eventLoop_ <= completions_);
}

float TrackEntry::NextMomentTime() const {
    if (!HasMoments())
        return std::numeric_limits<float>::infinity();
    const float d = animation_->duration;
    if (NextMomentIsEvent())
        return static_cast<float>(eventLoop_) * d + animation_->events[eventIndex_].time;
    return loop_ && d > 0 ? static_cast<float>(completions_ + 1) * d : d;
}

// Call only while HasMoments is true, since with nothing left this would still count a completion.
// Without looping the index stays past the last key, which marks the events as used up.
void TrackEntry::PassMoment() {
    if (!NextMomentIsEvent()) {
        ++completions_;
        return;
    }
    if (++eventIndex_ >= animation_->events.size() && loop_ && animation_->duration > 0) {
        ++eventLoop_;
        eventIndex_ = 0;
    }
}

}  // namespace engine
