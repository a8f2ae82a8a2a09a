#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

/// 2D affine transform: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// translate(t) x rotate(degrees) x scale(s).
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s = {1, 1});
    Affine2 operator*(const Affine2& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 Origin() const { return {tx, ty}; }
};

/// A skeleton at one moment: every bone's transform in the object's local space and what each
/// slot draws. Filled by SkeletonAnimation::Pose, which reuses the vectors' storage.
struct SkeletonPose {
    struct Slot {
        const SkeletonData::Attachment* attachment = nullptr;  ///< null: nothing drawn
        Color color = Color::White();                          ///< slot colour x the animations' colour key
        int bone = 0;                                          ///< the slot's bone
    };
    std::vector<Affine2> bones;  ///< by bone index
    std::vector<Slot> slots;     ///< by slot index, i.e. draw order

    /// Where an attachment's picture corners go, in the object's local space: bottom-left,
    /// bottom-right, top-right, top-left.
    void Corners(int slot, Vec2 out[4]) const;
};

/// The value of a number timeline at `time` (see the sampling rules in skeleton_data.h);
/// `out` gets `channels` values. False (out untouched) for an empty timeline.
bool SampleTimeline(const std::vector<SkeletonData::Key>& keys, float time, int channels, float* out);
/// The attachment keyed at `time` (stepped); null for an empty timeline.
const std::string* SampleAttachment(const std::vector<SkeletonData::AttachmentKey>& keys, float time);

}  // namespace engine
