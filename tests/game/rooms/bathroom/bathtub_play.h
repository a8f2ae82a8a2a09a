#pragma once

#include <vector>

#include "tests/support/child_player.h"

namespace engine {
class Object;
}
class BathtubPlug;
class BathtubToy;

/// How a child plays the bathtub by touch, for its own tests and for the whole bathroom; each
/// finds the scene through BathtubScene::Instance(). The void ones report a gesture that could
/// not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::bathtub_play {

/// The plug in the tub's popup.
BathtubPlug& Plug();
/// The water spots of the scene, by name.
std::vector<engine::Object*> Spots(ChildPlayer& child);
/// Wipes every spot with the towel by touch, one drag from spot to spot; true once the drain
/// step has begun.
bool DryFloor(ChildPlayer& child);
/// Pulls the plug up by `dy` world units from its centre, held there.
bool PullPlug(ChildPlayer& child, float dy);
/// Until the toys can be taken.
bool WaitForToys(ChildPlayer& child);
/// Carries a toy onto the basket and lets go.
bool DropInBasket(ChildPlayer& child, BathtubToy& toy);
/// Every step by touch, up to the last toy dropped.
void PlayToTheLastToy(ChildPlayer& child);

}  // namespace lumeko::testing::bathtub_play
