#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/routine/routine.h"

namespace Norvu::Module::Resolution {

enum class EPreset {
    TopLeft = 0, TopCenter = 1, TopRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    BottomLeft = 6, BottomCenter = 7, BottomRight = 8,
};

/// Anchors the collider's object to one of nine positions of the visible area, re-placed at
/// the end of the frame of every resolution change.
class SpriteAdjustment : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> collider;
    EPreset _ePreset = EPreset::MiddleCenter;
    engine::Vec2 offset;
    bool updateAnchor = false;

    /// Places the object at the end of this frame.
    void UpdateAnchor();
    /// World position of the preset for a box of `box` size in a visible area of half size `area`.
    static engine::Vec2 Placement(EPreset preset, engine::Vec2 box, engine::Vec2 area, engine::Vec2 offset);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine PlaceAtEndOfFrame();
    engine::ListenerId listener_ = 0;
};

}  // namespace Norvu::Module::Resolution
