/*
 * Keeps an object at its anchor in the visible area. A resolution event only starts a routine, and
 * the position is computed at the end of the frame, when the new size has been stored.
 */
#include "framework/resolution/sprite_adjustment.h"

#include "engine/core/object.h"
#include "framework/resolution/resolution_manager.h"

namespace Norvu::Module::Resolution {

void SpriteAdjustment::OnCreate() {
    engine::Ref<SpriteAdjustment> self(this);
    listener_ = ResolutionManager::Instance().OnChangedResolution.AddListener(
        [self] {
            if (self) self->UpdateAnchor();
        },
        engine::Ref<engine::Identifiable>(this));
}

void SpriteAdjustment::OnDestroy() {
    // The manager may be destroyed first, so it is asked for only while it exists.
    if (ResolutionManager::Exist()) ResolutionManager::Instance().OnChangedResolution.RemoveListener(listener_);
}

void SpriteAdjustment::OnFrame() {
    if (updateAnchor) UpdateAnchor();
}

void SpriteAdjustment::UpdateAnchor() {
    // An inactive or disabled component ignores the request and keeps its position.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(PlaceAtEndOfFrame());
}

engine::Routine SpriteAdjustment::PlaceAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // Checked after the wait, because the collider may disappear during the frame.
    if (!collider) co_return;
    const engine::Vec2 p =
        Placement(_ePreset, collider->Size(), ResolutionManager::Instance().GameRealSize(), offset);
    collider->Owner().SetPosition({p.x, p.y, 0});
}

// Edge presets keep the whole box inside the area before the offset is added. With half size (6.4,
// 3.6), a 2x1 box and no offset, TopLeft gives (-5.4, 3.1). The offset is added as it is, so a
// positive x moves right-hand presets outwards.
engine::Vec2 SpriteAdjustment::Placement(EPreset preset, engine::Vec2 box, engine::Vec2 area, engine::Vec2 o) {
    const float left = -area.x + box.x / 2 + o.x;
    const float right = area.x - box.x / 2 + o.x;
    const float top = area.y - box.y / 2 + o.y;
    const float bottom = -area.y + box.y / 2 + o.y;
    switch (preset) {
        case EPreset::TopLeft: return {left, top};
        case EPreset::TopCenter: return {0, top};  // the one centre preset without offset.x
        case EPreset::TopRight: return {right, top};
        case EPreset::MiddleLeft: return {left, o.y};
        case EPreset::MiddleCenter: return {o.x, o.y};
        case EPreset::MiddleRight: return {right, o.y};
        case EPreset::BottomLeft: return {left, bottom};
        case EPreset::BottomCenter: return {o.x, bottom};
        case EPreset::BottomRight: return {right, bottom};
    }
    // Reached only by a value outside the enum, which is treated as MiddleCenter.
    return {o.x, o.y};
}

}  // namespace Norvu::Module::Resolution
