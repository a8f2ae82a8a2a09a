/*
 * Plays the three living-room activities in one visit and checks that each result reaches the
 * saved data. Every round has the same shape: enter from the hub, play by touch, return to the
 * hub, then wait for the value in DataMNG. The caller has to be in the living-room hub already,
 * and each round leaves the visit there for the next one.
 */
#include "tests/game/rooms/living/living_room_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/house/room_hubs.h"
#include "game/rooms/living/frame_scene.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/sofa_scene.h"
#include "tests/game/rooms/living/frame_fixture.h"
#include "tests/game/rooms/living/pot_play.h"
#include "tests/game/rooms/living/sofa_play.h"

namespace lumeko::testing {

void PlayLivingRoomActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the frame, the flower pots, the sofa.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(FrameScene::kSceneName));
    FrameGestures frame(child.Engine(), child);
    ASSERT_TRUE(child.WaitForTouch());
    frame.ReachGlass(1);
    ASSERT_TRUE(child.DragOnto(frame.Pane(), *frame.Scene()->transfromFrameParent));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2));
    // Being back in the hub does not mean the save is done, so the value is waited for. The 1
    // matches the photo chosen by ReachGlass(1).
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().frame == 1; })) << "the party photo is saved";
    EXPECT_TRUE(child.Engine()->FindFirst<LivingContents>()->frame);

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(PotScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(pot_play::PlayPotAndSun(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().potLeft == 2; }));
    // Read without a wait of its own, so potRight must be saved no later than potLeft.
    EXPECT_EQ(DataMNG::Instance().potRight, 1);

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(SofaScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(sofa_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1));
    ASSERT_TRUE(child.WaitUntil([] { return DataMNG::Instance().isCleanSofa; }));
}

}  // namespace lumeko::testing
