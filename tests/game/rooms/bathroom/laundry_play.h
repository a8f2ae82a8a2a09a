#pragma once

#include "engine/core/math.h"
#include "tests/support/child_player.h"

namespace engine {
class Object;
}
class HangingBasket;
class HangingCloth;
class HangingHanger;

/// How a child plays the laundry's two scenes by touch, for their own tests and for the whole
/// activity; each finds its scene through the controller's Instance(). The void ones report a
/// gesture that could not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::laundry_play {

// Washing machine
/// Presses `tool`, carries it so that its centre is at `world`, holds and lets go.
bool CarryTo(ChildPlayer& child, const engine::Object& tool, engine::Vec2 world);
/// Carries the next cloth into its own basket (or the other one) once it takes touches.
bool SortNext(ChildPlayer& child, bool intoOwnBasket = true);
/// Every cloth into its own basket, until the first pile may go into the machine.
bool SortAll(ChildPlayer& child);
/// A pile into the machine, then its detergent and the button; true once the button counted.
bool Wash(ChildPlayer& child, bool white);
/// Every cloth sorted and both piles washed, white first, until the second wash has counted.
void PlayMachine(ChildPlayer& child);

// Laundry line
/// Where a cloth's grab point goes to hang under the hanger's hook.
engine::Vec2 UnderHook(const HangingHanger& hanger);
/// Presses the cloth, carries it so its grab point is at `to`, holds and lets go.
bool CarryCloth(ChildPlayer& child, HangingCloth& cloth, engine::Vec2 to);
/// Hangs the first cloth of `basket` on `hanger` and waits for the hanger's swing to end.
bool HangNext(ChildPlayer& child, HangingBasket& basket, HangingHanger& hanger);
/// Every cloth onto the free hangers, left to right, basket by basket.
void HangAll(ChildPlayer& child);
/// Once the line is up and its first cloth takes touches: every cloth hung.
void PlayLine(ChildPlayer& child);

}  // namespace lumeko::testing::laundry_play
