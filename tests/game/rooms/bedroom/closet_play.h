#pragma once

#include "tests/support/child_player.h"

class ClosetHanger;
class ClosetSticker;

/// How a child plays the closet activity's two scenes by touch, for their own tests and for the
/// whole bedroom; each finds its scene through the controller's Instance(). The void ones report
/// a gesture that could not be played as a fatal test failure (wrap them in
/// ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::closet_play {

// Ironing board
/// Presses the iron and drives it in rows over the board's cloth until the path ends or the
/// iron lets go of the finger; then lifts (unless `lift` is false). True when it was pressed.
bool IronRows(ChildPlayer& child, bool lift = true, float stepPerFrame = 0.3f);
/// Irons the cloth on the board until it is done (countDone moves past `index`).
void IronClothDone(ChildPlayer& child, int index);
/// Every cloth ironed in turn, once the board takes touches.
void PlayIron(ChildPlayer& child);

// Closet
/// Holds the duster on every patch in turn until it is cleared.
void DustAll(ChildPlayer& child);
/// A copy of kind `index` well inside the bar's window; null when none comes.
ClosetSticker* InView(ChildPlayer& child, int index);
/// A free place that takes kind `index`; null when none is free.
ClosetHanger* FreePlace(int index);
/// Drags a copy of kind `index` onto `place` by touch and lets it go.
bool DropOn(ChildPlayer& child, int index, ClosetHanger& place);
/// Every item onto a free place of its kind, until the bar hands over.
void HangAll(ChildPlayer& child);
/// Once the closet takes touches: dusted, every item put away, until the scene finishes.
void PlayCloset(ChildPlayer& child);

}  // namespace lumeko::testing::closet_play
