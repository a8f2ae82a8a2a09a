/*
 * Holds the attachment and colour that code can set per slot, which SkeletonAnimation::Pose later
 * combines with keyed values. Changing data or skin rebuilds this state through SetToSetupPose,
 * which reads data_ and skin_ and so must run after both are set. CloneFor copies the state
 * directly instead, to keep changes made since the last reset.
 */
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

namespace {
const std::string kNone;
}

// The skin name and the logged string addresses belong to the old data, so both are dropped. Null
// selects the default data, which lets other methods use data_ unchecked.
void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data) {
    RetireAll();
    data_ = data != nullptr ? std::move(data) : SkeletonData::Default();
    skin_.clear();
    missingLogged_.clear();
    SetToSetupPose();
}

// An empty name removes the skin. An unknown one changes nothing, while success also discards
// attachments and colours set by code.
bool SkeletonAnimation::SetSkin(std::string_view skinName) {
    if (!skinName.empty() && data_->FindSkin(skinName) == nullptr) {
        LogOnce("no skin \"" + std::string(skinName) + "\" in skeleton \"" + data_->name + "\"");
        return false;
    }
    skin_ = skinName;
    SetToSetupPose();
    return true;
}

void SkeletonAnimation::SetToSetupPose() {
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
    // Runs after the loop above so the skin's choices replace the data's; entries for slots the
    // skeleton lacks are skipped.
    if (const SkeletonData::Skin* skin = skin_.empty() ? nullptr : data_->FindSkin(skin_))
        for (const auto& o : skin->attachments)
            if (const int i = data_->FindSlot(o.slot); i >= 0)
                slots_[static_cast<size_t>(i)].attachment = o.attachment;
}

int SkeletonAnimation::SlotIndexOrLog(std::string_view slot) {
    const int index = data_->FindSlot(slot);
    if (index < 0)
        LogOnce("no slot \"" + std::string(slot) + "\" in skeleton \"" + data_->name + "\"");
    return index;
}

const std::string& SkeletonAnimation::Attachment(std::string_view slot) const {
    return AttachmentAt(data_->FindSlot(slot));
}

const std::string& SkeletonAnimation::AttachmentAt(int slotIndex) const {
    // Returns a file-level string because the result is a reference and must outlive the call.
    if (slotIndex < 0 || slotIndex >= SlotCount())
        return kNone;
    return slots_[static_cast<size_t>(slotIndex)].attachment;
}

bool SkeletonAnimation::SetAttachment(std::string_view slot, std::string_view attachment) {
    const int index = SlotIndexOrLog(slot);
    if (index < 0)
        return false;
    slots_[static_cast<size_t>(index)].attachment = attachment;
    // The slot's string keeps its address when its text changes, so without this a second missing
    // name would go unreported.
    missingLogged_.erase(&slots_[static_cast<size_t>(index)].attachment);
    return true;
}

Color SkeletonAnimation::SlotColor(std::string_view slot) const {
    return SlotColorAt(data_->FindSlot(slot));
}

Color SkeletonAnimation::SlotColorAt(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= SlotCount())
        return Color::White();
    return slots_[static_cast<size_t>(slotIndex)].color;
}

bool SkeletonAnimation::SetSlotColor(std::string_view slot, Color color) {
    const int index = SlotIndexOrLog(slot);
    if (index < 0)
        return false;
    slots_[static_cast<size_t>(index)].color = color;
    return true;
}

std::unique_ptr<Component> SkeletonAnimation::CloneFor(Object&) const {
    auto copy = std::make_unique<SkeletonAnimation>(data_);
    copy->useUnscaledTime = useUnscaledTime;
    copy->timeScale_ = timeScale_;
    copy->skin_ = skin_;
    copy->slots_ = slots_;
    // The copy plays what the original plays, from the same time, without its queue.
    for (int i = 0; i < kMaxTracks; ++i) {
        const TrackEntry* entry = tracks_[i].current.get();
        if (entry == nullptr)
            continue;
        auto playing = copy->NewEntry(entry->animation_, i, entry->loop_);
        playing->timeScale_ = entry->timeScale_;
        // Also moves the event cursor, so the copy does not fire events the original has already
        // passed.
        playing->SetTrackTime(entry->trackTime_);
        copy->tracks_[i].current = std::move(playing);
    }
    return copy;
}

}  // namespace engine
