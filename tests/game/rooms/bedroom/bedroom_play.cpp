/*
 * Plays the bedroom's activities one after another by touch. Each is entered through the visit,
 * driven by its own play helpers and confirmed back in the room before the next begins. Every step
 * is wrapped, so the first fatal failure ends the run instead of letting later steps act on the
 * wrong scene.
 */
#include "tests/game/rooms/bedroom/bedroom_play.h"

#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "tests/game/rooms/bedroom/bed_play.h"
#include "tests/game/rooms/bedroom/closet_play.h"
#include "tests/game/rooms/bedroom/makeup_play.h"

namespace lumeko::testing {

void PlayBedroomActivities(RoomVisit& visit, ChildPlayer& child) {
    // Any order: the closet, the bed, the dressing table.
    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(IronScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayIron(child));
    // Ironing leads straight into the closet scene without a stop in the room, so one BackInRoom
    // covers both scenes.
    ASSERT_TRUE(visit.InScene(ClosetScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(closet_play::PlayCloset(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(2, &DataMNG::isCleanCloset));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(BedTrashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bed_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(1, &DataMNG::isCleanBed));

    ASSERT_NO_FATAL_FAILURE(visit.EnterActivity(MakeupScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(makeup_play::PlayAll(child));
    ASSERT_NO_FATAL_FAILURE(visit.BackInRoom(0, &DataMNG::isCleanMakeUp));
}

}  // namespace lumeko::testing
