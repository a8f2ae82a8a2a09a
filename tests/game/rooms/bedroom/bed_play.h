#pragma once

#include "engine/core/math.h"
#include "tests/support/child_player.h"

class BedCoverEdge;
class BedTrashBin;
class BedTrashObject;

/// How a child plays the bed's three scenes by touch, for their own tests and for the whole
/// activity; each finds its scene through the controller's Instance(). The void ones report a
/// gesture that could not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::bed_play {

// Trash
/// The bin that takes `food` (or the other one), by its place in the scene's list.
BedTrashBin& BinFor(bool food);
/// The listed bin whose own kind is `food`; null when none is listed.
const BedTrashBin* ListedBinOf(bool food);
/// Carries the piece onto the bin, held there, and lets go; true when the gesture was played.
bool DropInto(ChildPlayer& child, BedTrashObject& piece, const BedTrashBin& bin);
/// Every piece into the listed bin of its kind, each landed before the next.
void SortAll(ChildPlayer& child);

// Duvet
/// Where the beater's head must be for its dust collider to cover spot `index`.
engine::Vec2 SpotPoint(int index);
/// Holds the beater and carries its head over each spot still dusty, resting on each until
/// it is gone; lifts at the end.
void BeatAll(ChildPlayer& child);

// Cover
/// Carries the folded cover onto the bed and lets go.
void LayCover(ChildPlayer& child);
/// The outward pull of corner `index` (up/down and left/right by its place), `length` long.
engine::Vec2 Outward(int index, float length);
/// Presses the corner where it is drawn and drags `by`; lifts (the corner drops a finished
/// press itself). True when the press reached the corner.
bool Pull(ChildPlayer& child, BedCoverEdge& edge, engine::Vec2 by);
/// Every listed corner pulled outward, away from the middle, until it is done.
void PullAllCorners(ChildPlayer& child);

/// Once "bed_trash" is loading: the three scenes in turn, each handing over to the next without
/// a report to the hub, up to the last of the four corners pulled.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::bed_play
