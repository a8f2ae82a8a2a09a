#include <gtest/gtest.h>

#include "game/house/house_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/rooms/living/frame_scene.h"
#include "game/rooms/living/pot_scene.h"
#include "tests/game/rooms/living/living_room_play.h"
#include "tests/game/rooms/living/sofa_fixture.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

/// The whole living room from the house hub, with the real hubs, the three activities and the
/// sticker book.
class LivingRoomPlaythrough : public SofaTest {
protected:
    LivingRoomPlaythrough() : SofaTest(true), visit(child, *store_, 0) {
        RegisterPotScenes(*engine_);
        RegisterFrameScene(*engine_);
        RegisterHouseHubScenes(*engine_);
        RegisterStickerBookScenes(*engine_);
    }

    RoomVisit visit;
};

// From the house hub's first frame to the sticker shown owned in the book; the simulated seconds
// are printed (the README keeps the figure).
TEST_F(LivingRoomPlaythrough, FromTheHouseHubThroughAllThreeActivitiesToTheRoomsStickerInTheBook) {
    ASSERT_NO_FATAL_FAILURE(visit.EnterRoom());
    EXPECT_EQ(visit.Sticker(), 1) << "the table sticker";
    ASSERT_NO_FATAL_FAILURE(PlayLivingRoomActivities(visit, child));
    ASSERT_NO_FATAL_FAILURE(visit.Finish("living room"));
}

}  // namespace
}  // namespace lumeko::testing
