#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"
#include "engine/skeleton/track_entry.h"

namespace engine {

/// Plays the named animations of a SkeletonData on a few tracks and keeps its slots
/// (attachment and colour). Advances itself in its frame hook with the frame's scaled time
/// (unscaled when useUnscaledTime) times TimeScale().
///
/// Timing: an entry's event keys and completions fire when its track time passes them, in
/// time order, also when one step jumps over several of them or over several loops. A
/// non-looping entry completes once, when its track time reaches its duration; a looping one
/// at the end of every loop. Keys at time 0 fire on the entry's first step of positive length,
/// so a time scale of 0 fires nothing.
///
/// Handlers run synchronously from the call that caused them (SetAnimation, Update, ...).
/// Handlers may call anything here, including SetAnimation, ClearTracks and SetData: what
/// they cause is reported after they return, and an entry replaced by a handler stops
/// playing (and firing) at once. Update from inside a handler is ignored (logged).
class SkeletonAnimation : public Component {
public:
    static constexpr int kMaxTracks = 8;

    using EntryEvent = Event<TrackEntry&>;
    using KeyEvent = Event<TrackEntry&, const SkeletonData::EventKey&>;

    /// Starts with SkeletonData::Default() (null: the same).
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data = nullptr);
    ~SkeletonAnimation() override;

    bool useUnscaledTime = false;

    // Data
    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    /// Re-initialises: tracks cleared (no events), skin none, slots at the set-up pose.
    /// Null: SkeletonData::Default().
    void SetData(std::shared_ptr<const SkeletonData> data);
    /// SetData with LoadSkeletonData(path) from the engine's Resources service; without one,
    /// or for a missing file, the default data (logged once).
    void SetDataPath(std::string_view path);

    // Tracks
    /// Replaces the track's current entry (its end fires) and drops its queue; the new entry
    /// starts at time 0 (its start fires). Unknown animation or track: logged once, nothing
    /// changes and the empty entry is returned.
    TrackEntry& SetAnimation(int track, std::string_view animationName, bool loop);
    /// Queues an entry after the last one of the track (see TrackEntry::Delay); on an empty
    /// track it starts at once, as SetAnimation. Unknown animation or track: as SetAnimation.
    TrackEntry& AddAnimation(int track, std::string_view animationName, bool loop, float delay = 0);
    /// The track's playing entry, or null.
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    /// Entries waiting on the track.
    int QueuedCount(int track) const;
    /// Name of the track's playing animation; empty when the track is empty.
    const std::string& CurrentAnimationName(int track = 0) const;
    /// Duration of the track's playing animation; 0 when empty.
    float CurrentDuration(int track = 0) const;
    /// Track time of the track's playing entry (0 when empty); see TrackEntry::SetTrackTime.
    float TrackTime(int track = 0) const;
    void SetTrackTime(int track, float seconds);
    /// Ends the track's entry (its end fires) and drops its queue.
    void ClearTrack(int track);
    void ClearTracks();

    /// Multiplies every track's time (negative: 0; 0 freezes the skeleton).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    /// Advances every track by `deltaSeconds` x TimeScale() and fires what it passes, now.
    /// Update(0) fires nothing; the pose (each entry's AnimationTime) is always current.
    void Update(float deltaSeconds);

    // Handlers (OnStart is the component's own start hook, hence OnAnimationStart)
    EntryEvent& OnAnimationStart() { return onStart_; }
    /// An entry stopped being current: replaced, cleared, or followed by a queued one.
    EntryEvent& OnEnd() { return onEnd_; }
    EntryEvent& OnComplete() { return onComplete_; }
    KeyEvent& OnEvent() { return onEvent_; }

    // Skins and slots
    /// Empty: no skin.
    const std::string& Skin() const { return skin_; }
    /// Switches skin and applies the set-up pose at once (slots back to their defaults and
    /// the skin's attachments). "" clears the skin. Unknown: logged once, false, unchanged.
    bool SetSkin(std::string_view skinName);
    /// Every slot back to its default attachment (the skin's, if it names one) and colour.
    void SetToSetupPose();

    int SlotCount() const { return static_cast<int>(slots_.size()); }
    /// The slot's attachment name (empty: none, or an unknown slot).
    const std::string& Attachment(std::string_view slot) const;
    const std::string& AttachmentAt(int slotIndex) const;
    /// "" shows nothing in the slot. Unknown slot: logged once, false.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    /// White for an unknown slot.
    Color SlotColor(std::string_view slot) const;
    Color SlotColorAt(int slotIndex) const;
    /// Unknown slot: logged once, false.
    bool SetSlotColor(std::string_view slot, Color color);

    // Pose
    /// Samples every playing track at its AnimationTime (tracks 0..7 in order, a higher track's
    /// keyed properties replacing a lower one's; the rest stays at the set-up pose) into `out`,
    /// reusing its storage. Parts data only gets attachments; legacy slots draw none.
    void Pose(SkeletonPose& out) const;
    /// Pose() into a buffer of this component; valid until the next call.
    const SkeletonPose& CurrentPose() const;
    /// A bone's posed origin in the object's local space; nothing for an unknown bone.
    std::optional<Vec2> BoneLocalPosition(std::string_view bone) const;
    /// The same in world space.
    std::optional<Vec2> BoneWorldPosition(std::string_view bone) const;

    std::unique_ptr<Component> CloneFor(Object& newOwner) const override;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    enum class Notice { Start, End, Complete, Key };
    struct Pending {
        Notice notice;
        TrackEntry* entry;
        const SkeletonData::EventKey* key;
    };
    struct SlotState {
        std::string attachment;
        Color color;
    };
    struct BoneOffset {
        float translate[2] = {0, 0};
        float rotate = 0;
        float scale[2] = {1, 1};
    };

    bool CheckTrack(int track, std::string_view what);
    const SkeletonData::Animation* CheckAnimation(std::string_view animationName);
    TrackEntry& Empty();
    std::unique_ptr<TrackEntry> NewEntry(const SkeletonData::Animation* animation, int track, bool loop);
    void Retire(std::unique_ptr<TrackEntry> entry);
    void DropQueue(Track& track);
    void ScheduleNext(Track& track);
    void AdvanceTrack(int index, float seconds);
    bool IsCurrent(int index, const TrackEntry* entry) const;
    void Notify(Notice notice, TrackEntry* entry, const SkeletonData::EventKey* key = nullptr);
    void Drain();
    void RetireAll();
    int SlotIndexOrLog(std::string_view slot);
    void LogOnce(const std::string& message) const;

    std::shared_ptr<const SkeletonData> data_;
    Track tracks_[kMaxTracks];
    std::vector<SlotState> slots_;
    std::string skin_;
    float timeScale_ = 1;
    TrackEntry empty_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;  // ended; freed at the next Update
    std::vector<std::unique_ptr<TrackEntry>> pool_;     // reused, so steady play allocates nothing
    std::vector<Pending> pending_;
    size_t pendingHead_ = 0;
    bool draining_ = false;
    EntryEvent onStart_;
    EntryEvent onEnd_;
    EntryEvent onComplete_;
    KeyEvent onEvent_;
    mutable std::set<std::string, std::less<>> logged_;
    // Pose scratch, kept so steady play allocates nothing.
    mutable std::vector<BoneOffset> boneScratch_;
    mutable std::vector<Color> keyedColors_;
    mutable std::vector<const std::string*> keyedAttachments_;
    mutable std::set<const std::string*> missingLogged_;
    mutable SkeletonPose pose_;
};

}  // namespace engine
