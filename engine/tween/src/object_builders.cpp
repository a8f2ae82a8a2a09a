/*
 * Builds tweens that drive an object's position, scale or rotation, including punches, shakes,
 * jumps and paths. The public functions choose the property and the components, then hand over to
 * one helper per node kind. Each helper calls Make for the fields all kinds share, sets those
 * special to its kind and wraps the slot index in a handle. The object is both what the tween
 * drives and its target, so the tween ends when the object goes away and KillTarget can find it.
 */
#include "engine/tween/object_tweens.h"

#include "engine/tween/src/core.h"

namespace engine::tween {

using detail::Node;
using detail::NodeKind;
using detail::Prop;
using detail::Vals;

namespace {

// One bit per component: x is 1, y is 2 and z is 4, so 7 means all three.
constexpr uint8_t kXyz = 7;
constexpr uint8_t kZ = 4;

// The index comes back through a parameter because a node does not know its own slot and the
// caller needs it for the handle. The returned reference stays valid when the pool grows, since
// blocks do not move.
Node& Make(TweenManager& manager, Object& object, NodeKind kind, Prop prop, uint8_t mask, Vals param,
           float duration, uint32_t& index) {
    detail::TweenCore& core = detail::CoreOf(manager);
    index = core.NewNode(kind);
    Node& n = core.At(index);
    n.object = Ref<Object>(&object);
    n.target = Ref<Identifiable>(&object);
    // Tells a tween whose target has died from one that never had a target. Advance tests the
    // target only when this is set, so without it the tween would outlive its object.
    n.hasTarget = true;
    n.prop = prop;
    n.mask = mask;
    n.param = param;
    n.duration = duration;
    return n;
}

Tween Value(TweenManager& manager, Object& object, Prop prop, uint8_t mask, Vals param, float duration,
            RotateMode mode = RotateMode::Shortest) {
    uint32_t index = 0;
    // Only the rotation builders pass a mode; the others leave it at Shortest. The ease stays the
    // manager's default, as set by NewNode.
    Make(manager, object, NodeKind::Value, prop, mask, param, duration, index).rotateMode = mode;
    return detail::CoreOf(manager).Handle(index);
}

// axis picks both the slot and the mask bit: axis 1 with end 5 gives param {0, 5, 0, 0} and mask
// 2. The zeros are not end values, because the mask leaves x and z to whatever else moves the
// object.
Tween Axis(TweenManager& manager, Object& object, Prop prop, int axis, float end, float duration) {
    Vals param;
    param.v[axis] = end;
    return Value(manager, object, prop, static_cast<uint8_t>(1 << axis), param, duration);
}

Tween Punch(TweenManager& manager, Object& object, Prop prop, Vec3 punch, float duration, int vibrato,
            float elasticity) {
    uint32_t index = 0;
    Node& n = Make(manager, object, NodeKind::Punch, prop, kXyz, detail::ToVals(punch), duration, index);
    n.count = vibrato;
    // Limited to 0 to 1, so 1.5 is stored as 1. vibrato above is stored as given.
    n.power = elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity);
    // Replaces the default ease that NewNode put in, so SetDefaultEase has no effect on punches.
    n.ease = Ease::Linear;
    return detail::CoreOf(manager).Handle(index);
}

Tween Shake(TweenManager& manager, Object& object, Prop prop, Vec3 strength, float duration, int vibrato,
            float randomness, bool fadeOut) {
    uint32_t index = 0;
    Node& n = Make(manager, object, NodeKind::Shake, prop, kXyz, detail::ToVals(strength), duration, index);
    n.count = vibrato;
    // Not limited to a range here, unlike a punch's elasticity, though both share this field.
    n.power = randomness;
    n.fadeOut = fadeOut;
    // As with punches, the manager's default ease is overridden.
    n.ease = Ease::Linear;
    return detail::CoreOf(manager).Handle(index);
}

Tween JumpTo(TweenManager& manager, Object& object, Prop prop, Vec3 end, float power, int numJumps,
             float duration) {
    uint32_t index = 0;
    Node& n = Make(manager, object, NodeKind::Jump, prop, kXyz, detail::ToVals(end), duration, index);
    n.power = power;
    // Zero or a negative number counts as one jump. The ease is left at the manager's default
    // here.
    n.count = numJumps < 1 ? 1 : numJumps;
    return detail::CoreOf(manager).Handle(index);
}

Tween PathTo(TweenManager& manager, Object& object, Prop prop, std::vector<Vec3> waypoints, float duration,
             PathType type, bool closed) {
    uint32_t index = 0;
    // param stays zero because a path takes its destination from points.
    Node& n = Make(manager, object, NodeKind::Path, prop, kXyz, Vals{}, duration, index);
    // Taken over without copying. An empty list is accepted at this stage.
    n.points = std::move(waypoints);
    n.pathType = type;
    n.closed = closed;
    return detail::CoreOf(manager).Handle(index);
}

}  // namespace

// The Move functions without the Local prefix drive Position and the others LocalPosition; apart
// from that the two groups are built alike.
Tween Move(TweenManager& m, Object& o, Vec3 end, float d) { return Value(m, o, Prop::Position, kXyz, detail::ToVals(end), d); }
Tween MoveX(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::Position, 0, end, d); }
Tween MoveY(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::Position, 1, end, d); }
Tween MoveZ(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::Position, 2, end, d); }

Tween LocalMove(TweenManager& m, Object& o, Vec3 end, float d) {
    return Value(m, o, Prop::LocalPosition, kXyz, detail::ToVals(end), d);
}
Tween LocalMoveX(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::LocalPosition, 0, end, d); }
Tween LocalMoveY(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::LocalPosition, 1, end, d); }
Tween LocalMoveZ(TweenManager& m, Object& o, float end, float d) { return Axis(m, o, Prop::LocalPosition, 2, end, d); }

Tween Scale(TweenManager& m, Object& o, Vec3 end, float d) {
    return Value(m, o, Prop::LocalScale, kXyz, detail::ToVals(end), d);
}
// Uniform scale: an end of 2 becomes {2, 2, 2}.
Tween Scale(TweenManager& m, Object& o, float end, float d) { return Scale(m, o, Vec3{end, end, end}, d); }

Tween Rotate(TweenManager& m, Object& o, Vec3 end, float d, RotateMode mode) {
    return Value(m, o, Prop::Euler, kXyz, detail::ToVals(end), d, mode);
}
Tween RotateZ(TweenManager& m, Object& o, float end, float d, RotateMode mode) {
    // The angle sits in slot 2 to match the bit in kZ. The zeros for x and y are masked out, so
    // those angles are not driven towards 0.
    return Value(m, o, Prop::Euler, kZ, Vals{{0, 0, end, 0}}, d, mode);
}
Tween LocalRotate(TweenManager& m, Object& o, Vec3 end, float d, RotateMode mode) {
    return Value(m, o, Prop::LocalEuler, kXyz, detail::ToVals(end), d, mode);
}
Tween LocalRotateZ(TweenManager& m, Object& o, float end, float d, RotateMode mode) {
    return Value(m, o, Prop::LocalEuler, kZ, Vals{{0, 0, end, 0}}, d, mode);
}

// Punches and shakes of position work on LocalPosition, unlike Move and Jump, so the offset is in
// the parent's space.
Tween PunchPosition(TweenManager& m, Object& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(m, o, Prop::LocalPosition, punch, d, vibrato, elasticity);
}
Tween PunchScale(TweenManager& m, Object& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(m, o, Prop::LocalScale, punch, d, vibrato, elasticity);
}
Tween PunchRotation(TweenManager& m, Object& o, Vec3 punch, float d, int vibrato, float elasticity) {
    return Punch(m, o, Prop::LocalEuler, punch, d, vibrato, elasticity);
}

Tween ShakePosition(TweenManager& m, Object& o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(m, o, Prop::LocalPosition, strength, d, vibrato, randomness, fadeOut);
}
Tween ShakePosition(TweenManager& m, Object& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength shakes x and y only: 2 becomes {2, 2, 0}. Call the Vec3 overload to move z
    // as well. The mask still covers z, so the tween drives that component too, with zero
    // strength.
    return Shake(m, o, Prop::LocalPosition, {strength, strength, 0}, d, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(TweenManager& m, Object& o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(m, o, Prop::LocalEuler, strength, d, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(TweenManager& m, Object& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength turns about z only: 10 becomes {0, 0, 10}.
    return Shake(m, o, Prop::LocalEuler, {0, 0, strength}, d, vibrato, randomness, fadeOut);
}
Tween ShakeScale(TweenManager& m, Object& o, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(m, o, Prop::LocalScale, strength, d, vibrato, randomness, fadeOut);
}
Tween ShakeScale(TweenManager& m, Object& o, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // As for position, one number leaves the z scale with zero strength.
    return Shake(m, o, Prop::LocalScale, {strength, strength, 0}, d, vibrato, randomness, fadeOut);
}

// The arguments change order on the way to JumpTo, which takes the property first after the
// object.
Tween Jump(TweenManager& m, Object& o, Vec3 end, float power, int numJumps, float d) {
    return JumpTo(m, o, Prop::Position, end, power, numJumps, d);
}
Tween LocalJump(TweenManager& m, Object& o, Vec3 end, float power, int numJumps, float d) {
    return JumpTo(m, o, Prop::LocalPosition, end, power, numJumps, d);
}

// waypoints is taken by value and moved along to the node, so a caller that moves its vector in
// pays for no copy of the points.
Tween Path(TweenManager& m, Object& o, std::vector<Vec3> waypoints, float d, PathType type, bool closed) {
    return PathTo(m, o, Prop::Position, std::move(waypoints), d, type, closed);
}
Tween LocalPath(TweenManager& m, Object& o, std::vector<Vec3> waypoints, float d, PathType type, bool closed) {
    return PathTo(m, o, Prop::LocalPosition, std::move(waypoints), d, type, closed);
}

}  // namespace engine::tween
