#pragma once

#include <string>

#include "tests/support/child_player.h"

/// How a child moves around the kitchen hub by touch, for each activity's test and the whole room.
namespace lumeko::testing::kitchen_hub_play {

/// In the kitchen hub: taps the button that opens `scene` once it takes touches (a fatal test
/// failure when the hub has no such button; wrap in ASSERT_NO_FATAL_FAILURE).
void TapActivityButton(ChildPlayer& child, const std::string& scene);

}  // namespace lumeko::testing::kitchen_hub_play
