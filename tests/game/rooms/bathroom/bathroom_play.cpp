/*
 * Plays the laundry, the toilet and the bathtub one after another, on one RoomVisit and one
 * ChildPlayer. Each round enters the activity, plays it by touch, then has BackInRoom check the
 * return with an index and the DataMNG flag for that activity. A fatal failure in a step leaves
 * the function at once, so callers wrap the call to stop as well.
 */
#include "tests/game/rooms/bathroom/bathroom_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "tests/game/rooms/bathroom/bathtub_play.h"
#include "tests/game/rooms/bathroom/laundry_play.h"
#include "tests/game/rooms/bathroom/toilet_play.h"

namespace lumeko::testing {

void PlayBathroomActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the laundry, the toilet, the bathtub.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(LaundryScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayMachine(child));
    // The laundry takes two scenes: playing the machine must have led to the hanging scene before
    // the line can be played.
    ASSERT_TRUE(visit.InScene(HangingScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayLine(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanLaundry));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(ToiletScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(toilet_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanToilet));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BathtubScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bathtub_play::PlayToTheLastToy(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanBathtub));
}

}  // namespace lumeko::testing
