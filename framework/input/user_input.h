#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"

namespace Norvu::Module::Input {

class UserInput;

/// Carries the UserInput concerned to its listeners.
using UserInputEvent = engine::Event<UserInput*>;

enum class EColliderType { Circle = 0, Box = 1, Polygon = 2 };

/// The touch-input component of a scene object: registered with InputManager while enabled,
/// pressed, dragged (under axis locks and the screen or boundary clamp) and released by it.
class UserInput : public engine::Component {
public:
    UserInputEvent onPress;
    UserInputEvent onRelease;
    UserInputEvent onDrag;
    bool useClick = false;
    bool useDrag = false;
    engine::Ref<engine::Collider2D> touchCollider;
    EColliderType colliderType = EColliderType::Circle;
    float customPaddingLeft = 0;
    float customPaddingRight = 0;
    float customPaddingTop = 0;
    float customPaddingBottom = 0;
    bool boundraryScreen = true;
    bool allowXAxis = true, allowLeft = true, allowRight = true;
    bool allowYAxis = true, allowUp = true, allowDown = true;

    /// During the release event: whether the pointer lay on the collider at release.
    bool IsEnter = false;
    /// Set at press, cleared at release.
    bool IsClicked = false;
    /// A stored home position for the tools (position at creation).
    engine::Vec3 StartPosition;

    /// touchCollider, else the first 2D collider on the object (then stored).
    engine::Collider2D* TouchCollider();
    /// Moves the object towards a world point under the axis locks and the clamp.
    void Move(engine::Vec3 to);
    /// Sorting order of the object's (or first active child's) sprite, else other renderer, else 0.
    int32_t GetZOrder() const;
    bool Interactable() const { return interactable_; }
    /// True registers with the manager, false unregisters; then stores the flag.
    void SetInteractable(bool interactable);
    /// Shows or hides the whole object.
    void SetActive(bool isActive);
    void SaveStartPosition();
    /// Recomputes the paddings from the collider, its offset and the object's world scale.
    void RefreshColliderData();
    /// Circle targets only (else logged).
    void ModifyCollsionRadius(float radius);
    /// Box targets only (else logged).
    void ModifyCollisionSize(engine::Vec2 size);
    void RemoveAllListeners();
    /// Picks the collider and its type: a circle, then a box, then a polygon; else adds a circle.
    void FindColliderType();

    float PaddingLeft() const { return _paddingLeft; }
    float PaddingRight() const { return _paddingRight; }
    float PaddingTop() const { return _paddingTop; }
    float PaddingBottom() const { return _paddingBottom; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshScreenLimits();

    float _limitScreenVertical = 0;
    float _limitScreenHorizontal = 0;
    float _paddingLeft = 0, _paddingRight = 0, _paddingTop = 0, _paddingBottom = 0;
    bool interactable_ = true;
    float _ratio = 0;
};

}  // namespace Norvu::Module::Input
