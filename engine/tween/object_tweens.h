#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

// Tweens of an Object's transform. The object is held weakly and is the tween's target:
// KillTarget(&object) finds them, and once the object is destroyed they end silently.
// Angles are degrees; positions world units.
namespace engine::tween {

/// World position.
Tween Move(TweenManager& manager, Object& object, Vec3 end, float duration);
Tween MoveX(TweenManager& manager, Object& object, float end, float duration);
Tween MoveY(TweenManager& manager, Object& object, float end, float duration);
Tween MoveZ(TweenManager& manager, Object& object, float end, float duration);
/// Local position.
Tween LocalMove(TweenManager& manager, Object& object, Vec3 end, float duration);
Tween LocalMoveX(TweenManager& manager, Object& object, float end, float duration);
Tween LocalMoveY(TweenManager& manager, Object& object, float end, float duration);
Tween LocalMoveZ(TweenManager& manager, Object& object, float end, float duration);

/// Local scale.
Tween Scale(TweenManager& manager, Object& object, Vec3 end, float duration);
Tween Scale(TweenManager& manager, Object& object, float end, float duration);

/// World rotation to Euler angles.
Tween Rotate(TweenManager& manager, Object& object, Vec3 end, float duration,
             RotateMode mode = RotateMode::Shortest);
/// World rotation about z only.
Tween RotateZ(TweenManager& manager, Object& object, float end, float duration,
              RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(TweenManager& manager, Object& object, Vec3 end, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween LocalRotateZ(TweenManager& manager, Object& object, float end, float duration,
                   RotateMode mode = RotateMode::Shortest);

// Punches swing out towards `punch` and back `vibrato` times, passing the start by
// `elasticity` (0..1) of each swing, and end at the start value. Linear unless SetEase.
Tween PunchPosition(TweenManager& manager, Object& object, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(TweenManager& manager, Object& object, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);
/// Local Euler angles.
Tween PunchRotation(TweenManager& manager, Object& object, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);

// Shakes jump between `vibrato` random offsets within `strength`, each turned about 180
// degrees from the last, give or take `randomness` degrees; fadeOut shrinks them towards the
// end; they end at the start value. Random from the manager's seeded generator. Linear unless
// SetEase. A float strength shakes x and y (position, scale) or z (rotation).
Tween ShakePosition(TweenManager& manager, Object& object, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(TweenManager& manager, Object& object, float duration, float strength = 1,
                    int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(TweenManager& manager, Object& object, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(TweenManager& manager, Object& object, float duration, float strength = 90,
                    int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeScale(TweenManager& manager, Object& object, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(TweenManager& manager, Object& object, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

/// World position: x/z follow the ease, y adds `numJumps` arcs of height `power`; ends at `end`.
Tween Jump(TweenManager& manager, Object& object, Vec3 end, float power, int numJumps, float duration);
Tween LocalJump(TweenManager& manager, Object& object, Vec3 end, float power, int numJumps, float duration);

/// World position along `waypoints` from the current position, at constant speed along the
/// path; closed returns to the start.
Tween Path(TweenManager& manager, Object& object, std::vector<Vec3> waypoints, float duration,
           PathType type = PathType::Linear, bool closed = false);
Tween LocalPath(TweenManager& manager, Object& object, std::vector<Vec3> waypoints, float duration,
                PathType type = PathType::Linear, bool closed = false);

}  // namespace engine::tween
