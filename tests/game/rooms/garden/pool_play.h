#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "tests/support/child_player.h"

class PoolSticker;

/// How a child plays the pool activity by touch, for its scene tests and the playthroughs. Each
/// gesture is a fatal test failure when it cannot be played (wrap in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::pool_play {

/// The place of toy `toy` in the pool.
engine::Object& Place(ChildPlayer& child, int toy);
/// Until the scene is in `step`, that step's sequence is over and touch is free.
void WaitForStep(ChildPlayer& child, int step);
/// The hoop's path over the dirt: two sweeps along the band, through every leaf.
std::vector<engine::Vec2> Sweeps();
/// Presses the net and moves its hoop through `hoopPath`, then lets go.
void Skim(ChildPlayer& child, const std::vector<engine::Vec2>& hoopPath);
/// The whole net step by touch.
void SkimAll(ChildPlayer& child);
/// Holds the hose until the water is full and the toys' step is ready.
void FillAll(ChildPlayer& child);
/// A copy of `toy` (any toy when negative) inside the tray's window with room to spare.
PoolSticker* VisibleCopy(int toy = -1);
/// Pulls `copy` out sideways and carries it onto its place, then lets go.
void DropOnPlace(ChildPlayer& child, PoolSticker& copy);
/// Four pushes of the pump's handle down to its floor.
void PumpUp(ChildPlayer& child);
/// Drags the fountain's hose down in presses of 3.4 until it is screwed on.
void ScrewHose(ChildPlayer& child);
/// Every toy into the pool, each popup played as it opens, until the praise step.
void PlayToys(ChildPlayer& child);
/// From the net's step to the praise: skim, fill, the toys with their popups.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::pool_play
