#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Object;

/// One side's view of a touching pair, handed to that side's listeners after a physics step.
struct Contact2D {
    Ref<Collider2D> collider;  ///< this side's collider (empty once it is destroyed)
    Ref<Collider2D> other;     ///< the other collider (empty once it is destroyed)
    Ref<Object> otherObject;   ///< the other collider's object
    int otherLayer = 0;        ///< the other object's layer when the pair was last seen
    bool trigger = false;      ///< at least one of the two is a trigger
    Vec2 point;                ///< a world point between the two shapes
    Vec2 normal;               ///< unit, from the other shape towards this one; zero when their cores overlap
};

/// Mixin for components that hear contacts of colliders on their own object. Solid pairs call
/// the Contact hooks, pairs with a trigger the Trigger hooks. Stay runs on every physics step the
/// pair touches (the entering step included, after Enter); Exit runs once when the pair stops
/// touching, or a side is disabled, deactivated or destroyed (then before any further Stay).
/// Hooks run after the step, outside the world's lock: they may create, move, disable or destroy.
class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void OnContactEnter(const Contact2D& /*contact*/) {}
    virtual void OnContactStay(const Contact2D& /*contact*/) {}
    virtual void OnContactExit(const Contact2D& /*contact*/) {}
    virtual void OnTriggerEnter(const Contact2D& /*contact*/) {}
    virtual void OnTriggerStay(const Contact2D& /*contact*/) {}
    virtual void OnTriggerExit(const Contact2D& /*contact*/) {}
};

}  // namespace engine
