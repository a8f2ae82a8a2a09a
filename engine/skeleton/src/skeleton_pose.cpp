/*
 * Turns a skeleton's data plus the animations on its tracks into bone transforms and slot states
 * ready to draw. SkeletonAnimation::Pose samples the tracks into scratch arrays shared between
 * calls, then builds the bones from parent to child, then settles colour and attachment for the
 * slots. CurrentPose runs that into one stored pose, which the bone queries here and the renderer
 * read. Corners later turns a posed slot into a quad.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

namespace {

// Index of the last key at or before `time`, or -1 before the first.
template <typename KeyT>
int KeyBefore(const std::vector<KeyT>& keys, float time) {
    // Needs keys sorted by time. Among keys with equal times the last one wins: for times 0, 1, 1,
    // 2 and time 1 this gives index 2.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const KeyT& k) { return t < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

}  // namespace

// Scales first, then rotates, then moves. The first pair of numbers is where the x axis lands: 90
// degrees with scale {2, 1} sends (1, 0) to about (0, 2).
Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right-hand transform is applied first, so a parent goes on the left and its child on the
// right.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The slot must have an attachment, as it is dereferenced unchecked. The corner order has to match
// the texture coordinates in SkeletonRenderer::Submit, or pictures come out turned or flipped.
void SkeletonPose::Corners(int slot, Vec2 out[4]) const {
    const Slot& s = slots[static_cast<size_t>(slot)];
    const SkeletonData::Attachment& a = *s.attachment;
    const Affine2 place = bones[static_cast<size_t>(s.bone)] * Affine2::Trs(a.offset, a.rotation);
    // The pivot is a fraction of the size: size {2, 1} with pivot {0.5, 0} spans x from -1 to 1
    // and y from 0 to 1.
    const float x0 = -a.pivot.x * a.size.x, y0 = -a.pivot.y * a.size.y;
    const float x1 = x0 + a.size.x, y1 = y0 + a.size.y;
    out[0] = place.Apply({x0, y0});
    out[1] = place.Apply({x1, y0});
    out[2] = place.Apply({x1, y1});
    out[3] = place.Apply({x0, y1});
}

// Returns false and leaves `out` untouched when there are no keys, which Pose relies on to keep
// earlier values.
bool SampleTimeline(const std::vector<SkeletonData::Key>& keys, float time, int channels, float* out) {
    if (keys.empty())
        return false;
    const int k = KeyBefore(keys, time);
    const SkeletonData::Key& from = keys[static_cast<size_t>(std::max(k, 0))];
    // Outside the keyed range the nearest key's value is held rather than extrapolated.
    if (k < 0 || k + 1 >= static_cast<int>(keys.size())) {
        std::copy_n(from.value, channels, out);
        return true;
    }
    const SkeletonData::Key& to = keys[static_cast<size_t>(k + 1)];
    const float span = to.time - from.time;
    // The earlier key's curve shapes the whole segment. With keys at 1 and 3, time 2 passes 0.5 to
    // that curve.
    const float progress = from.curve.Value(span > 0 ? (time - from.time) / span : 1.0f);
    for (int i = 0; i < channels; ++i)
        out[i] = Lerp(from.value[i], to.value[i], progress);
    return true;
}

// Names switch at their key with no blending, and the first key's name also applies before its
// time. The pointer refers into `keys`, so it lasts only as long as they do.
const std::string* SampleAttachment(const std::vector<SkeletonData::AttachmentKey>& keys, float time) {
    if (keys.empty())
        return nullptr;
    return &keys[static_cast<size_t>(std::max(KeyBefore(keys, time), 0))].attachment;
}

void SkeletonAnimation::Pose(SkeletonPose& out) const {
    const SkeletonData& data = *data_;
    const size_t boneCount = data.bones.size(), slotCount = data.slots.size();
    // Offsets from the set-up pose: translate added, rotation added, scale multiplied.
    boneScratch_.assign(boneCount, BoneOffset{});
    keyedColors_.assign(slotCount, Color::White());
    keyedAttachments_.assign(slotCount, nullptr);

    // Later tracks overwrite what earlier ones sampled, channel by channel; a channel without keys
    // lets the earlier track's value through.
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (entry == nullptr || entry->animation_ == nullptr)
            continue;
        const float time = entry->AnimationTime();
        for (const SkeletonData::BoneTimeline& t : entry->animation_->bones) {
            BoneOffset& o = boneScratch_[static_cast<size_t>(t.bone)];
            SampleTimeline(t.translate, time, 2, o.translate);
            SampleTimeline(t.rotate, time, 1, &o.rotate);
            SampleTimeline(t.scale, time, 2, o.scale);
        }
        for (const SkeletonData::SlotTimeline& t : entry->animation_->slots) {
            const auto i = static_cast<size_t>(t.slot);
            float c[4];
            if (SampleTimeline(t.color, time, 4, c))
                keyedColors_[i] = {c[0], c[1], c[2], c[3]};
            if (const std::string* name = SampleAttachment(t.attachment, time))
                keyedAttachments_[i] = name;
        }
    }

    out.bones.resize(boneCount);
    for (size_t i = 0; i < boneCount; ++i) {
        const SkeletonData::Bone& bone = data.bones[i];
        const BoneOffset& o = boneScratch_[i];
        const Affine2 local =
            Affine2::Trs({bone.x + o.translate[0], bone.y + o.translate[1]}, bone.rotation + o.rotate,
                         {bone.scaleX * o.scale[0], bone.scaleY * o.scale[1]});
        // Reads the parent's transform from this same pass, so a parent must have a lower index
        // than its children.
        out.bones[i] = bone.parent >= 0 ? out.bones[static_cast<size_t>(bone.parent)] * local : local;
    }

    const SkeletonData::Skin* skin = skin_.empty() ? nullptr : data.FindSkin(skin_);
    const bool parts = data.HasParts();
    out.slots.resize(slotCount);
    for (size_t i = 0; i < slotCount; ++i) {
        // The colour set by code tints the keyed one; a slot without colour keys has white here
        // and keeps its own colour.
        const Color code = slots_[i].color, key = keyedColors_[i];
        SkeletonPose::Slot& s = out.slots[i];
        s.color = {code.r * key.r, code.g * key.g, code.b * key.b, code.a * key.a};
        // The inner max keeps the upper bound from dropping below 0 when there are no bones, since
        // std::clamp requires ordered bounds.
        s.bone = std::clamp(data.slots[i].bone, 0, std::max(0, static_cast<int>(boneCount) - 1));
        s.attachment = nullptr;
        if (!parts)
            continue;
        // The test is for a null pointer, not for an empty name, so a keyed empty name still
        // overrides the slot's own.
        const std::string& name =
            keyedAttachments_[i] != nullptr ? *keyedAttachments_[i] : slots_[i].attachment;
        s.attachment = data.FindAttachment(skin, name);
        // Remembers the address of the name string, so the message is not built again on each
        // pose.
        if (s.attachment == nullptr && !name.empty() && missingLogged_.insert(&name).second)
            LogOnce("no attachment \"" + name + "\" for slot \"" + data.slots[i].name + "\" in skeleton \"" +
                    data.name + "\"");
    }
}

// Recomputes the whole pose on each call and overwrites the previous result, so a held reference
// changes with the next call, including one made by a bone query.
const SkeletonPose& SkeletonAnimation::CurrentPose() const {
    Pose(pose_);
    return pose_;
}

std::optional<Vec2> SkeletonAnimation::BoneLocalPosition(std::string_view bone) const {
    const int index = data_->FindBone(bone);
    if (index < 0)
        return std::nullopt;
    return CurrentPose().bones[static_cast<size_t>(index)].Origin();
}

std::optional<Vec2> SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    const std::optional<Vec2> local = BoneLocalPosition(bone);
    if (!local)
        return std::nullopt;
    return Owner().LocalToWorld().MultiplyPoint(Vec3(*local)).XY();
}

}  // namespace engine
