/*
 * Moves animation entries through time on a fixed set of tracks and reports their starts, ends,
 * completions and keys to handlers. A track owns one playing entry and a queue; an entry that ends
 * moves to retired_, and the next accepted Update returns it to pool_ for reuse. SetAnimation,
 * ClearTrack and AdvanceTrack change the track first, queue notices with Notify, then call Drain,
 * which delivers them in order. Calls made by a handler therefore only append to the list the
 * outer Drain is working through.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Returned by reference when a track is empty, so it has to outlive the call.
const std::string kNoName;
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : data_(data != nullptr ? std::move(data) : SkeletonData::Default()) {
    SetToSetupPose();
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::LogOnce(const std::string& message) const {
    // The whole text is the key: track 8 and track 9 out of range are logged once each, per
    // component.
    if (logged_.insert(message).second)
        LogError("SkeletonAnimation: " + message);
}

bool SkeletonAnimation::CheckTrack(int track, std::string_view what) {
    if (track >= 0 && track < kMaxTracks)
        return true;
    LogOnce("track " + std::to_string(track) + " out of range (" + std::string(what) + ")");
    return false;
}

const SkeletonData::Animation* SkeletonAnimation::CheckAnimation(std::string_view animationName) {
    const SkeletonData::Animation* animation = data_->FindAnimation(animationName);
    if (animation == nullptr)
        LogOnce("no animation \"" + std::string(animationName) + "\" in skeleton \"" + data_->name + "\"");
    return animation;
}

TrackEntry& SkeletonAnimation::Empty() {
    // Failed calls share this one entry, so it is reset each time to discard whatever an earlier
    // caller set on it.
    empty_.Reset(nullptr, nullptr, -1, false);
    return empty_;
}

std::unique_ptr<TrackEntry> SkeletonAnimation::NewEntry(const SkeletonData::Animation* animation, int track,
                                                        bool loop) {
    std::unique_ptr<TrackEntry> entry;
    if (pool_.empty()) {
        entry = std::make_unique<TrackEntry>();
    } else {
        entry = std::move(pool_.back());
        pool_.pop_back();
    }
    entry->Reset(data_, animation, track, loop);
    return entry;
}

void SkeletonAnimation::Retire(std::unique_ptr<TrackEntry> entry) {
    if (entry == nullptr)
        return;
    // Notices and callers may still hold raw pointers to the entry, so it is marked ended and kept
    // alive rather than freed.
    entry->ended_ = true;
    retired_.push_back(std::move(entry));
}

void SkeletonAnimation::DropQueue(Track& track) {
    // Queued entries never started, so they are dropped without an End notice.
    for (auto& queued : track.queue)
        Retire(std::move(queued));
    track.queue.clear();
}

// Sets the track time of the current entry at which the first queued one takes over. A positive
// delay is that time itself; zero or less counts from the end of the current entry or of its
// running loop. With a duration of 2 looping at track time 5, the loop ends at (floor(2.5) + 1) *
// 2 = 6, so a delay of -0.5 gives 5.5.
void SkeletonAnimation::ScheduleNext(Track& track) {
    if (track.queue.empty() || track.current == nullptr)
        return;
    TrackEntry& previous = *track.current;
    TrackEntry& next = *track.queue.front();
    float startAt = next.delay_;
    if (next.delay_ <= 0) {
        const float d = previous.Duration();
        float end = d;
        if (previous.loop_ && d > 0)
            end = (std::floor(previous.trackTime_ / d) + 1) * d;
        startAt = end + next.delay_;
    }
    next.startAt_ = startAt;
}

TrackEntry& SkeletonAnimation::SetAnimation(int track, std::string_view animationName, bool loop) {
    if (!CheckTrack(track, animationName))
        return Empty();
    const SkeletonData::Animation* animation = CheckAnimation(animationName);
    // Both checks come before any change, so a failed call leaves the playing entry and the queue
    // as they were.
    if (animation == nullptr)
        return Empty();
    Track& t = tracks_[track];
    DropQueue(t);
    if (t.current != nullptr) {
        // The notice takes the raw pointer before the move below empties t.current.
        Notify(Notice::End, t.current.get());
        Retire(std::move(t.current));
    }
    t.current = NewEntry(animation, track, loop);
    TrackEntry& entry = *t.current;
    Notify(Notice::Start, &entry);
    // Handlers run only once the new entry is in place. One of them may replace it, but the
    // reference returned stays valid because retired entries are kept until a later Update.
    Drain();
    return entry;
}

TrackEntry& SkeletonAnimation::AddAnimation(int track, std::string_view animationName, bool loop,
                                            float delay) {
    if (!CheckTrack(track, animationName))
        return Empty();
    // The delay is not used here, as there is no entry to wait for.
    if (tracks_[track].current == nullptr)
        return SetAnimation(track, animationName, loop);
    const SkeletonData::Animation* animation = CheckAnimation(animationName);
    if (animation == nullptr)
        return Empty();
    Track& t = tracks_[track];
    t.queue.push_back(NewEntry(animation, track, loop));
    TrackEntry& entry = *t.queue.back();
    entry.delay_ = std::isfinite(delay) ? delay : 0.0f;
    // Only the front of the queue can be scheduled, since the start time depends on the playing
    // entry. Later ones get theirs in AdvanceTrack when their predecessor becomes current.
    if (t.queue.size() == 1)
        ScheduleNext(t);
    return entry;
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    return track >= 0 && track < kMaxTracks ? tracks_[track].current.get() : nullptr;
}

const TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    return track >= 0 && track < kMaxTracks ? tracks_[track].current.get() : nullptr;
}

int SkeletonAnimation::QueuedCount(int track) const {
    return track >= 0 && track < kMaxTracks ? static_cast<int>(tracks_[track].queue.size()) : 0;
}

const std::string& SkeletonAnimation::CurrentAnimationName(int track) const {
    const TrackEntry* entry = GetCurrent(track);
    return entry != nullptr ? entry->AnimationName() : kNoName;
}

float SkeletonAnimation::CurrentDuration(int track) const {
    const TrackEntry* entry = GetCurrent(track);
    return entry != nullptr ? entry->Duration() : 0.0f;
}

float SkeletonAnimation::TrackTime(int track) const {
    const TrackEntry* entry = GetCurrent(track);
    return entry != nullptr ? entry->TrackTime() : 0.0f;
}

void SkeletonAnimation::SetTrackTime(int track, float seconds) {
    if (TrackEntry* entry = GetCurrent(track))
        entry->SetTrackTime(seconds);
}

void SkeletonAnimation::ClearTrack(int track) {
    if (!CheckTrack(track, "ClearTrack"))
        return;
    Track& t = tracks_[track];
    DropQueue(t);
    if (t.current != nullptr) {
        Notify(Notice::End, t.current.get());
        Retire(std::move(t.current));
    }
    Drain();
}

void SkeletonAnimation::ClearTracks() {
    // Outside a handler each track's End is delivered before the next track is cleared, so a
    // handler for track 0 still sees track 1 playing.
    for (int i = 0; i < kMaxTracks; ++i)
        ClearTrack(i);
}

void SkeletonAnimation::RetireAll() {
    for (Track& t : tracks_) {
        DropQueue(t);
        Retire(std::move(t.current));
    }
    // What was waiting to be reported belongs to the entries just dropped.
    pending_.clear();
    // Reset together with the list: a running Drain left at index 3 would skip notices added to
    // the emptied list.
    pendingHead_ = 0;
}

bool SkeletonAnimation::IsCurrent(int index, const TrackEntry* entry) const {
    return tracks_[index].current.get() == entry && !entry->ended_;
}

void SkeletonAnimation::Update(float deltaSeconds) {
    if (draining_) {
        LogOnce("Update called from an animation handler is ignored");
        return;
    }
    // Recycling comes before the delta check, so even Update(0) ends the life of references to
    // ended entries.
    for (auto& entry : retired_)
        pool_.push_back(std::move(entry));
    retired_.clear();
    // Written as a negation so that NaN is rejected too.
    if (!(deltaSeconds > 0) || !std::isfinite(deltaSeconds))
        return;
    const float seconds = deltaSeconds * timeScale_;
    if (seconds <= 0)
        return;
    // A handler on track 0 that starts an entry on track 1 has it advanced in this same Update;
    // the reverse waits for the next one.
    for (int i = 0; i < kMaxTracks; ++i)
        AdvanceTrack(i, seconds);
}

void SkeletonAnimation::AdvanceTrack(int index, float seconds) {
    Track& track = tracks_[index];
    TrackEntry* entry = track.current.get();
    float remaining = seconds;  // skeleton seconds; each entry scales them by its own time scale
    while (entry != nullptr && remaining > 0) {
        const float step = remaining * entry->timeScale_;
        if (step <= 0)
            return;
        const float from = entry->trackTime_;
        const float to = from + step;
        TrackEntry* next = track.queue.empty() ? nullptr : track.queue.front().get();
        const bool switching = next != nullptr && next->startAt_ <= to;
        // A start in the past is now: time spent before it was queued is not handed on to it.
        const float limit = switching ? std::max(next->startAt_, from) : to;

        const unsigned seeks = entry->seeks_;
        // Moments exactly at the switch time still fire before the entry ends.
        while (entry->HasMoments() && entry->NextMomentTime() <= limit) {
            const float at = entry->NextMomentTime();
            const bool isKey = entry->NextMomentIsEvent();
            // The key is looked up before PassMoment moves the entry past it.
            const SkeletonData::EventKey* key =
                isKey ? &entry->animation_->events[entry->eventIndex_] : nullptr;
            entry->PassMoment();
            entry->trackTime_ = std::max(at, from);  // handlers see the time of what they hear
            Notify(isKey ? Notice::Key : Notice::Complete, entry, key);
            Drain();
            if (!IsCurrent(index, entry) || entry->seeks_ != seeks)
                return;  // a handler took over
        }
        if (!switching) {
            entry->trackTime_ = to;
            return;
        }

        // Hand the rest of the step to the next entry, in real (skeleton) seconds.
        entry->trackTime_ = limit;
        // Dividing by the time scale turns track time back into skeleton seconds. At scale 2, a
        // 0.5 s step from 1.5 reaches 2.5; with the next entry due at 2, it receives (2.5 - 2) / 2
        // = 0.25 s.
        remaining = (to - limit) / entry->timeScale_;
        Notify(Notice::End, entry);
        Retire(std::move(track.current));
        track.current = std::move(track.queue.front());
        track.queue.erase(track.queue.begin());
        // Runs after the swap because it measures from the new current entry; several short
        // entries can thus pass in one step.
        ScheduleNext(track);
        Notify(Notice::Start, next);
        Drain();
        if (!IsCurrent(index, next))
            return;
        entry = next;
    }
}

void SkeletonAnimation::Notify(Notice notice, TrackEntry* entry, const SkeletonData::EventKey* key) {
    pending_.push_back({notice, entry, key});
}

void SkeletonAnimation::Drain() {
    if (draining_)
        return;  // the outer drain reports it after the running handler returns
    draining_ = true;
    while (pendingHead_ < pending_.size()) {
        // Copied, because a handler can add notices and make the vector reallocate.
        const Pending p = pending_[pendingHead_++];
        switch (p.notice) {
            case Notice::Start:
                onStart_.Invoke(*p.entry);
                break;
            case Notice::End:
                onEnd_.Invoke(*p.entry);
                break;
            case Notice::Complete:
                onComplete_.Invoke(*p.entry);
                break;
            case Notice::Key:
                onEvent_.Invoke(*p.entry, *p.key);
                break;
        }
    }
    pending_.clear();
    pendingHead_ = 0;
    draining_ = false;
}

void SkeletonAnimation::OnFrame() {
    const Clock& clock = GetEngine().Time();
    // Update applies timeScale_ to either clock, so TimeScale() also slows unscaled playback.
    Update(useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

void SkeletonAnimation::OnDestroy() {
    // Drops pending notices as well, so destruction fires no End.
    RetireAll();
    retired_.clear();
    pool_.clear();
}

}  // namespace engine
