/*
 * Plays the garden's pool, dog house and tree in turn with one visit and one child. Each activity
 * is entered, played by touch and followed by a BackInRoom call before the next is entered. The
 * first fatal failure ends the function, so no later activity is played from a broken state.
 */
#include "tests/game/rooms/garden/garden_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/tree_scene.h"
#include "tests/game/rooms/garden/dog_play.h"
#include "tests/game/rooms/garden/pool_play.h"
#include "tests/game/rooms/garden/tree_play.h"

namespace lumeko::testing {

void PlayGardenActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the pool, the dog house, the tree.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(PoolScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(pool_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanPool));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(DogInScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return DogInScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(dog_play::PullAllWebs(child));
    ASSERT_NO_FATAL_FAILURE(dog_play::WipeWall(child));
    // No call here enters the outside scene: it has to follow from wiping the wall, and its
    // instance must exist before the nails are hammered.
    ASSERT_TRUE(visit.InScene(DogOutScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return DogOutScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(dog_play::HammerBothNails(child));
    ASSERT_NO_FATAL_FAILURE(dog_play::FeedDog(child, 0));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanDogHouse));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(TreeScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(tree_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0));
    // The tree hands BackInRoom no flag, so its result is awaited here.
    EXPECT_TRUE(child.WaitUntil([] { return DataMNG::Instance().gardenTree == 0; }))
        << "the first shape kept";
}

}  // namespace lumeko::testing
