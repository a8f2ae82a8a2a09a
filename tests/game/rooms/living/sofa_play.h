#pragma once

#include "tests/support/child_player.h"

/// The sofa activity's touch play on the sofa scene on screen. The void steps report what goes
/// wrong as fatal test failures (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::sofa_play {

/// Sweeps the nozzle row by row over the whole dust picture until the vacuum lets go.
void SweepVacuum(ChildPlayer& child);
/// Until the popup has opened and the basket can be pressed.
void WaitForBasket(ChildPlayer& child);
/// Drops one ball into the hole: press the basket, carry the ball onto the hole, let go.
bool DropBall(ChildPlayer& child);
/// Pulls the needle straight down until the guide it waits for is passed.
bool PassGuide(ChildPlayer& child);
/// Rolls over every feather still lying on the sofa.
void RollAll(ChildPlayer& child);
/// The whole activity once the sofa scene is up: vacuum, the eight cotton balls, the needle
/// through every guide, the roller over the feathers.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::sofa_play
