#pragma once

#include "engine/core/math.h"
#include "tests/support/child_player.h"

class RugDust;
class RugStcker;
class TentFoldingArea;

/// How a child plays the rug and tent scenes by touch, for their own tests and for the whole
/// activity; each finds its scene through the controller's Instance(). The void ones report a
/// gesture that could not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::tent_play {

/// In the playroom hub: taps the rug-and-tent button once it takes touches.
void TapTentButton(ChildPlayer& child);

// Rug
/// The pointer's offset from the brush head while the brush is held at its grab point.
engine::Vec2 HeadGrab(ChildPlayer& child);
/// Holds the brush and keeps its head on each pile, following it, until every pile is in the
/// pan; lifts at the end.
void SweepAll(ChildPlayer& child);
/// The sticker of rug `index` on the bar.
RugStcker& Sticker(int index);
/// Carries rug `index` onto the rug spot and lets go.
void LayRug(ChildPlayer& child, int index);

// Tent
/// Carries the rope onto the tent's top and lets go.
void TieRope(ChildPlayer& child);
/// Presses the flap's area where it is and drags `dx` sideways; lifts unless the area already
/// dropped the press. True when the press reached the area.
bool DragFlap(ChildPlayer& child, TentFoldingArea& area, float dx);
/// The flap of `index` (0 left, 1 right) once its popup is open and it takes touch.
TentFoldingArea& OpenFlap(ChildPlayer& child, int index);
/// Both flaps zipped, each once its popup is open.
void ZipBoth(ChildPlayer& child);

}  // namespace lumeko::testing::tent_play
