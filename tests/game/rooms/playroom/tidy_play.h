#pragma once

#include <vector>

#include "engine/core/math.h"
#include "tests/support/child_player.h"

class BoxObject;
class KidsShelfObject;

/// How a child plays the playroom tidying's three scenes by touch, for their own tests and the
/// whole activity; each finds its scene through the controller's Instance(). The void ones
/// report a gesture that could not be played as a fatal test failure (wrap them in
/// ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::tidy_play {

/// The longest way home or into a box: refusal shake, then a 0.3 s arc over a top.
constexpr double kSettle = 1.2;

// Toy box
/// The object at `place` while it is still on the floor; null once a box has it.
BoxObject* FloorObject(int place);
/// Drags the object onto box `box` (0 toys, 1 books) and lets go.
bool DropInBox(ChildPlayer& child, BoxObject& object, int box);
/// Every object into its own box, in the order of `places`.
void PutAway(ChildPlayer& child, const std::vector<int>& places);

// Shelves
/// The first spot of the shelf that still takes an object.
engine::Vec2 FreeSpot();
/// Taps the scene's basket and carries what it hands out to `to`, then lets go. The object
/// handed out, or null when none came.
KidsShelfObject* HandOutTo(ChildPlayer& child, engine::Vec2 to);
/// Drags the open popup's tool so that its painted point sweeps the rectangle (world units,
/// centre and size) row by row, until the tool lets go of the finger.
void Sweep(ChildPlayer& child, const engine::Object& tool, engine::Vec2 offsetPixels, engine::Vec2 centre,
           engine::Vec2 size, float rowStep, bool columns);
/// Sprays the duck clean or glues the book, whichever popup is open; returns when it has closed.
void Repair(ChildPlayer& child);
/// Every object of the scene's basket onto the shelf, with the repairs.
void PlaceAll(ChildPlayer& child);

// Hub
/// In the playroom hub: taps its first button (the one that opens "box").
void TapBoxButton(ChildPlayer& child);

}  // namespace lumeko::testing::tidy_play
