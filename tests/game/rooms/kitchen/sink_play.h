#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/rooms/kitchen/shelf_position.h"
#include "tests/support/child_player.h"

class DishWashing;
class ShelfItem;

/// How a child plays the sink's three scenes by touch, for their own tests and for the whole
/// activity; each finds its scene through the controller's Instance(). The void ones report a
/// gesture that could not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::sink_play {

// Dish washing
/// Until dish `index` is up and the sponge can be pressed on it.
void WaitForDish(ChildPlayer& child, int index);
/// Where the dish's remaining dirt and hidden bubbles are.
std::vector<engine::Vec2> Spots(const DishWashing& dish);
/// Scrubs the dish in work with the free sponge over each dirt piece and bubble still there,
/// until the dish is clean (the sponge then lets go of the finger).
void ScrubFree(ChildPlayer& child, int index);
/// The pointer point on the pivot's circle at `degrees` (0 = right, counter-clockwise).
engine::Vec2 OnCircle(float degrees);
/// Turns the pivoted sponge clockwise once round the dish, from the top.
void TurnOnce(ChildPlayer& child);
/// Every dish from the first one up: three scrubbed freely, the last turned round.
void PlayAllDishes(ChildPlayer& child);

// Sterilizer
/// From the scene's start: a first pull that falls short and swings back, then the door pulled
/// shut and the start button tapped.
void CloseAndStartSterilizer(ChildPlayer& child);

// Shelf
/// The longest 0.3 s arc of an item (over a top) lasts 1.4 times as long.
constexpr double kFlight = ShelfPosition::kFlightSeconds * 1.4 + 0.05;
/// The first position that takes `kind`.
ShelfPosition* PositionOfKind(int kind);
/// Where an item must be carried so that it lies on a position's touch area.
engine::Vec2 AreaCentre(const ShelfPosition& position);
/// Presses the item and carries it onto `to`, held there; the caller releases.
bool CarryTo(ChildPlayer& child, ShelfItem& item, engine::Vec2 to);
/// Drops the item onto its kind's position and waits until it has landed; true when taken.
bool Place(ChildPlayer& child, ShelfItem& item);
/// Puts every item on the tray onto the shelf.
void PlaceAll(ChildPlayer& child);

}  // namespace lumeko::testing::sink_play
