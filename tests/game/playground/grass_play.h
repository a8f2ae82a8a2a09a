#pragma once

#include "tests/support/child_player.h"

namespace lumeko::testing {

// The lawn race played by taps, as a child finds it. Each step reports what goes wrong as fatal
// test failures (wrap in ASSERT_NO_FATAL_FAILURE).

/// From the tutorial scene's load: closes the instruction overlay, then mows until the race loads.
void PlayGrassTutorial(ChildPlayer& child);
/// From the race scene's load: mows towards the nearest uncut tile until the result scene is up,
/// and the race was won.
void WinGrassRace(ChildPlayer& child);

}  // namespace lumeko::testing
