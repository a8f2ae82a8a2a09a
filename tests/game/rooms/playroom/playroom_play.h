#pragma once

#include "tests/support/child_player.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {

/// From the playroom hub: the blackboard, the tent and the tidying, each entered by its button
/// and played by touch, back in the hub with each saved. Fatal test failures on faults.
void PlayPlayroomActivities(RoomVisit& visit, ChildPlayer& child);

}  // namespace lumeko::testing
