#include <gtest/gtest.h>

#include "game/core/data_mng.h"
#include "game/rooms/playroom/board_scene.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/rug_tools.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/tent_tools.h"
#include "tests/game/rooms/playroom/playroom_play.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

constexpr int kPlayroom = 4;

/// The whole playroom from the house hub, with the real hubs, the three activities and the
/// sticker book.
class PlayroomPlaythrough : public RoomVisitTest {
protected:
    PlayroomPlaythrough() : RoomVisitTest(kPlayroom, "playroom_play") {
        RegisterBoxScene(*engine_);
        RegisterKidsShelfScenes(*engine_);
        RegisterRugScene(*engine_);
        RegisterTentScene(*engine_);
        RegisterBoardScene(*engine_);
    }
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(PlayroomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    ASSERT_NO_FATAL_FAILURE(PlayPlayroomActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("playroom"));
}

}  // namespace
}  // namespace lumeko::testing
