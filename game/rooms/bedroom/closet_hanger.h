#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"

class ClosetSticker;

/// A place in the closet: a clothes hanger (which then draws the garment itself) or a shelf
/// spot for another item. Its collider is off until the hanging step.
class ClosetHanger : public engine::Component {
public:
    static constexpr float kJumpHeight = 0.3f;
    static constexpr float kJumpSeconds = 0.5f;

    engine::Ref<engine::Collider2D> _collider;
    /// The hanger's skeleton; none on a shelf spot.
    engine::Ref<engine::SkeletonAnimation> _animation;
    bool _isDone = false;
    bool isCloth = true;
    /// Where a placed item goes.
    engine::Ref<engine::Object> trPut;

    /// The collider on.
    void Activate();
    /// Free, and the kind fits the place: clothes (below 5) on hangers, the rest elsewhere.
    bool IsPutAble(int index) const;
    bool IsCloth() const { return isCloth; }
    /// Takes the item: it hops onto trPut, sparkles, and a garment becomes the hanger's skin.
    engine::Tween PutItem(ClosetSticker& item);
    /// "suit", "jacket", "skirt", "jean", "dress" for kinds 0 to 4; "" otherwise.
    static std::string GetSkinName(int index);
    /// A shelf spot jumps; a hanger holding a garment sways; an empty hanger stays still.
    void Shake();

protected:
    void OnStart() override;

private:
    engine::Vec3 home_{};
};
