#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "framework/core/singleton.h"
#include "framework/input/collider_pointer.h"
#include "framework/input/user_input.h"

namespace Norvu::Module::Input {

enum class ETouchType { None = 0, UserInput = 1, UI = 2 };
enum class State { None = 0, Mouse = 1, Touch = 2 };

/// UI tests of the pointer at the start of a press, in the current engine.
struct Util {
    /// Whether the mouse is over a UI element that takes hits (false without an event system).
    static bool IsMouseOverUI();
    /// Whether that touch is over such an element; an index outside the touches asks the mouse.
    static bool IsTouchOverUI(int touchIndex);
};

/// Follows one pointer (the left mouse button, else one finger), presses the front-most
/// registered UserInput under it, drags it by the grab offset and releases it. After that, each
/// frame, the same pointer drives the collider callbacks (ColliderPointer).
class InputManager : public Core::PersistentSingleton<InputManager> {
public:
    static constexpr std::string_view kObjectName = "InputManager";
    /// Cap of the screen aspect used by the drag clamp (not exactly 13/6).
    static inline float MaxScreenRatio = 2.16666f;
    /// Lowest screen aspect used by the drag clamp, so it matches the visible area on tall screens.
    static constexpr float kMinScreenRatio = 4.0f / 3.0f;

    /// Raised at every new press with its kind and world point.
    engine::Event<ETouchType, engine::Vec3> OnTouchStartEvent;

    /// When set, drags are clamped to this box instead of the screen.
    engine::BoxCollider2D* MovableBoundary() const { return movableBoundary_.Get(); }
    void SetMovableBoundary(engine::BoxCollider2D* box) { movableBoundary_ = box; }
    /// While true input is not read and every frame releases.
    bool Pause() const { return pause_; }
    void SetPause(bool pause) { pause_ = pause; }

    /// Registers a target (no duplicates) and re-sorts front first.
    void Add(UserInput* input);
    /// Unregisters; a pressed target is forgotten without a release.
    void Remove(UserInput* input);
    /// Drops dead entries, then sorts by drawing order, higher first, ties in registration order.
    void SortByZOrder();
    /// Re-sorts by a caller's rule (stable).
    void Sort(const std::function<bool(UserInput*, UserInput*)>& comparison);
    /// The release step.
    void InputRelease();
    /// The pointer in world units, z = 0; the zero vector (logged) without a usable pointer.
    engine::Vec3 GetInputWorldPosition();
    engine::Vec2 GetInputWorldPosition2d() { return GetInputWorldPosition().XY(); }
    State GetState() const;
    /// Makes `input` the pressed target without a hit test.
    void ForceTouch(UserInput* input);
    void SetTargetOffset(engine::Vec3 offset) { _targetOffset = offset; }

    /// The registered targets, front first.
    std::vector<UserInput*> Targets() const;
    UserInput* PressedTarget() const { return _inputTarget.Get(); }
    int32_t TrackedFinger() const { return _targetFingerID; }
    /// The cached main camera, looked up again once it is gone.
    engine::Camera* MainCamera();
    /// The collider callbacks' state (what the pointer is over).
    const ColliderPointer& Colliders() const { return colliderPointer_; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    void MouseStep();
    void TouchStep();
    void ColliderStep();
    void CleanNullTargets();
    UserInput* HitTest(engine::Vec3 point);
    void Press(UserInput* target, engine::Vec3 point, bool mouse);
    void Drag(engine::Vec3 point);
    engine::Vec3 ScreenToWorld(engine::Vec2 screen);

    engine::Ref<engine::BoxCollider2D> movableBoundary_;
    bool pause_ = false;
    std::vector<engine::Ref<UserInput>> _inputTargetList;
    engine::Ref<UserInput> _inputTarget;
    int32_t _targetFingerID = -1;
    engine::Vec3 _prevInputPosition;
    engine::Vec3 _targetOffset;
    engine::Ref<engine::Camera> _mainCamera;
    ColliderPointer colliderPointer_;
};

}  // namespace Norvu::Module::Input
