#pragma once

#include "tests/support/child_player.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {

/// From the bathroom hub: the laundry, the toilet and the bathtub, each entered by its button
/// and played by touch, back in the hub with each saved. Fatal test failures on faults.
void PlayBathroomActivities(RoomVisit& visit, ChildPlayer& child);

}  // namespace lumeko::testing
