#pragma once

#include "tests/support/child_player.h"

class RunCharacter;

namespace lumeko::testing {

/// In "mini_run_tutorial" with touch free: taps as the tutorial asks until it hands over to
/// "mini_run".
void PlayRunTutorial(ChildPlayer& child);
/// In "mini_run" from its entrance: steady taps through the input path until the player
/// finishes first and the race hands over to the result scene.
void WinRunRace(ChildPlayer& child);
/// A tap by a finger where nothing but the track is: the middle of the screen's lower half.
void TapTrack(ChildPlayer& child);
/// Puts a runner at `x` in its lane at once (its running move dropped).
void PlaceRunner(RunCharacter& runner, float x);

}  // namespace lumeko::testing
