#pragma once

#include "tests/support/child_player.h"

/// The flower-pot activity's touch play. Reports what goes wrong as fatal test failures (wrap in
/// ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::pot_play {

/// From the pot scene's load: both dead plants out, a white flower left and a tulip right, both
/// watered, the six bugs into the jar; then the sun scene's beam on both pots until they bloom.
void PlayPotAndSun(ChildPlayer& child);

}  // namespace lumeko::testing::pot_play
