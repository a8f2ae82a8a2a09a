#pragma once

#include "tests/support/child_player.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {

/// From the living-room hub: the frame, the flower pots and the sofa, each entered by its button
/// and played by touch, back in the hub with each saved. Fatal test failures on faults.
void PlayLivingRoomActivities(RoomVisit& visit, ChildPlayer& child);

}  // namespace lumeko::testing
