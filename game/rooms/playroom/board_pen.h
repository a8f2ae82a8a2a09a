#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class RenderingObject;

/// A marker in the popup: held, it stands upright in front; let go over a free case slot it
/// goes in and stays off (the slot then refuses others), anywhere else it arcs back home.
class BoardPen : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;

    engine::Ref<CollisionObject> _collision;
    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _posOrg{};
    engine::Quat _rotOrg{};

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

    /// Home is where it lies now (the popup has opened).
    void InitOrgTransform();
    /// Arcs back home, upright again at home with its own order, input on.
    void ReturnToPosition();
    void BringForward();
    /// Back to its own order, unless it is held.
    void PutBack();
    bool IsPressed() const { return isPressed; }
    /// Sets the drawing order and makes it its own.
    void SetSortingOrder(int order);
    /// The landing in the case (tests).
    engine::Tween Landing() const { return landing_; }

private:
    void PutInSlot(engine::Object& slot);

    engine::Tween landing_;
};

/// The zoomed marker popup: a dimmed backdrop and the panel with the markers and their case.
class BoardPopup : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.5f;
    static constexpr float kBackdropAlpha = 0.35f;

    /// The dimmed backdrop.
    engine::Ref<engine::SpriteRenderer> bg;
    /// The panel that scales open; hidden while the popup is closed.
    engine::Ref<engine::Object> panel;
    /// The markers in the popup.
    std::vector<engine::Ref<BoardPen>> listPen;
    /// The case slots, one box collider each.
    std::vector<engine::Ref<engine::BoxCollider2D>> listSlot;

    /// The markers' inputs go off at once; the panel pops open over the darkening backdrop, then
    /// every marker records its home and takes touch.
    engine::Tween Open();
    /// The close sound, the tidy ledge shown, the panel shrinks away and the backdrop clears.
    engine::Tween Close();
    /// Whether every case slot has taken a marker.
    bool AllSlotsFilled() const;
};
