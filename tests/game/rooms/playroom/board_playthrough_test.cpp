#include <gtest/gtest.h>

#include "game/house/room_hub.h"
#include "tests/game/rooms/playroom/board_fixture.h"
#include "tests/support/room_visit.h"

namespace lumeko::testing {
namespace {

class BoardPlaythroughTest : public BoardTest {
protected:
    BoardPlaythroughTest() : BoardTest(true) {}
};

// From the playroom hub's board button: magnets onto the tray, the doodle wiped, the markers into
// their case, by touch alone; the hub takes the cleared board and saves it.
TEST_F(BoardPlaythroughTest, FromThePlayroomHubsBoardButtonToTheHubsCelebration) {
    engine_.LoadNow(BoardScene::kHubScene);
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, BoardScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kSceneName) && Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());
    const double start = engine_->Time().Time();

    ASSERT_TRUE(board_play::PlayAll(child, *Scene()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    RecordProperty("simulated_seconds", std::to_string(engine_->Time().Time() - start));
    EXPECT_EQ(DataMNG::STAGE_FROM, BoardScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved) && saved.isCleanBoard;
    })) << "the hub's character saves the clean board";
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsDone(2)) << "the board shows as done";
}

}  // namespace
}  // namespace lumeko::testing
