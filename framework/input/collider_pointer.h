#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Engine;
}

namespace Norvu::Module::Input {

/// Pointer callbacks on a scene collider, beside the UserInput path: put on an object with a 2D
/// collider, it raises its events when the pointer comes over that collider, leaves it and
/// presses down on it. Only while enabled on an active object; enabling it makes sure the
/// InputManager that drives it exists.
class ColliderPointerEvents : public engine::Component {
public:
    engine::Event<> onPointerEnter;
    engine::Event<> onPointerExit;
    engine::Event<> onPointerDown;

protected:
    void OnEnable() override;
};

/// Follows one pointer over the scene's colliders and raises the handlers' callbacks. The
/// object under the pointer is the first registered enabled collider containing the point whose
/// object has enabled ColliderPointerEvents; a pointer over a UI element (the touch blocker included) is over
/// none.
class ColliderPointer {
public:
    /// One frame: `world` is the pointer's point (none: no pointer, e.g. no finger down),
    /// `overUi` whether a UI element takes it, `pressed` whether the button or finger went down
    /// this frame. Exit runs before Enter; a press goes to the object under the pointer.
    void Update(engine::Engine& engine, std::optional<engine::Vec2> world, bool overUi, bool pressed);
    /// The object the pointer is over now (empty when none).
    engine::Object* Hovered() const { return hovered_.Get(); }

private:
    engine::Ref<engine::Object> hovered_;
};

}  // namespace Norvu::Module::Input
