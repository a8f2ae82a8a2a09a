#pragma once

#include "tests/support/child_player.h"

// The robot race's play steps, shared by the playground's playthroughs and the whole-house one.
// Each fails the calling test fatally on a fault; wrap calls in ASSERT_NO_FATAL_FAILURE.
namespace lumeko::testing {

/// In "mini_vacuum_tutorial" with touch free: does what the tutorial asks until it hands over
/// to "mini_vacuum".
void PlayVacuumTutorial(ChildPlayer& child);
/// In "mini_vacuum" from its start: steers the player's robot by touch (press, drag, hold)
/// towards dust until the player wins and the race hands over to the result scene.
void WinVacuumRace(ChildPlayer& child);

}  // namespace lumeko::testing
