/*
 * Plays the playroom's three activities in one run, each block entering from the hub and ending
 * back in it. The tent block passes through the rug scene into the tent scene, and the tidying
 * block through the box, toy shelf and book shelf scenes. A fatal failure in any step returns from
 * the function at once, so later steps can rely on the scene state the earlier ones reached.
 */
#include "tests/game/rooms/playroom/playroom_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/playroom/board_scene.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/rug_tools.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/tent_tools.h"
#include "tests/game/rooms/playroom/board_play.h"
#include "tests/game/rooms/playroom/tent_play.h"
#include "tests/game/rooms/playroom/tidy_play.h"

namespace lumeko::testing {

void PlayPlayroomActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the blackboard, the tent, the tidying.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BoardScene::kSceneName));
    ASSERT_TRUE(board_play::PlayAll(child, *BoardScene::Instance()));
    // The first argument equals the activities still unplayed: 2 here, then 1, then 0, so it
    // follows a block's position if the blocks are reordered.
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanBoard));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(RugScene::kSceneName));
    ASSERT_TRUE(child.WaitForInput(RugScene::Instance()->brush->Owner()));
    ASSERT_NO_FATAL_FAILURE(tent_play::SweepAll(child));
    // The rugs take touches only after the last pile has landed and the bar is in.
    ASSERT_TRUE(child.WaitForInput(tent_play::Sticker(2).Owner()));
    ASSERT_NO_FATAL_FAILURE(tent_play::LayRug(child, 2));
    ASSERT_TRUE(visit.InScene(TentScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return TentScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(TentScene::Instance()->rope->Owner()));
    ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
    ASSERT_NO_FATAL_FAILURE(tent_play::ZipBoth(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1));
    // Rug 2 was laid above, so 2 is expected here; a mismatch is recorded without stopping the
    // tidying.
    EXPECT_TRUE(child.WaitUntil([] { return DataMNG::Instance().rugIndexDone == 2; }))
        << "the circle rug kept";

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BoxScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return BoxScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_TRUE(visit.InScene(KidsShelfScene::kToySceneName));
    ASSERT_TRUE(child.WaitUntil([] { return KidsShelfScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tidy_play::PlaceAll(child));
    // Both shelves use one class, so the scene name, not a non-null instance, tells them apart.
    ASSERT_TRUE(visit.InScene(KidsShelfScene::kBookSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return KidsShelfScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(tidy_play::PlaceAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanKidsShelf));
}

}  // namespace lumeko::testing
