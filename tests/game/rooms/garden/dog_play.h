#pragma once

#include "tests/support/child_player.h"

class SpiderWeb;

/// How a child plays the dog-house activity by touch, for its scene tests and its playthrough.
/// Each gesture is a fatal test failure when it cannot be played (wrap in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::dog_play {

/// In "dogIn", with the duster held: puts the duster's head on `web` until the duster holds a
/// web, then pulls the head 2.4 units away until the web lets go of it.
void PullOnce(ChildPlayer& child, SpiderWeb& web);
/// In "dogIn": holds the duster and pulls webs until the web step has ended.
void PullAllWebs(ChildPlayer& child);
/// In "dogIn": holds the towel and wipes the wall row by row until it is clean.
void WipeWall(ChildPlayer& child);
/// In "dogOut": drags the hammer onto the first nail (unless it has struck already), then taps it for every
/// later blow, until the food step begins.
void HammerBothNails(ChildPlayer& child);
/// In "dogOut": drags food `index` of the bar onto the bowl.
void FeedDog(ChildPlayer& child, int index);

}  // namespace lumeko::testing::dog_play
