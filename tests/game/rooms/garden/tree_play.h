#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tests/support/child_player.h"

/// How a child plays the tree activity by touch, for its scene tests and the playthroughs. Each
/// gesture is a fatal test failure when it cannot be played (wrap in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::tree_play {

/// Where the tongs' tip passes over the trash.
inline constexpr float kLaneY = -1.3f;

/// The pointer for a tool grabbed at `grab` whose point `part` should reach `target`.
engine::Vec2 Aim(engine::Vec2 target, engine::Vec2 grab, const engine::Object& part);
/// The bin stands where it slides in to.
bool BinIn();
/// The point of the visit's curve at `t` (resolution 500).
engine::Vec2 CurveAt(float t);
/// Waits for step 1's scissors, carries them onto the shape's start marker and waits until
/// they have snapped onto the curve and listen again.
void SnapScissors(ChildPlayer& child);
/// Presses the snapped scissors and runs the finger along the curve from `from` to `to`.
void CutAlong(ChildPlayer& child, float from, float to, float step = 0.004f);
/// Step 1 whole: snap, then cut the curve to its end.
void CutShape(ChildPlayer& child);
/// Presses the tongs and brings their tip onto `item` from above the trash until it is held,
/// then over the bin the same way, and lets go.
void BinItem(ChildPlayer& child, const engine::Ref<engine::Object>& item);
/// Step 2 whole: every trash item into the bin.
void BinAll(ChildPlayer& child);
/// Step 3 whole: the blower held and taken over every leaf still on the ground.
void BlowAll(ChildPlayer& child);
/// Steps 1 to 3.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::tree_play
