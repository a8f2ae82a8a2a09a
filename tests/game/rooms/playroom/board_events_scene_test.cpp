/*
 * Counts the analytics events that one visit to the blackboard leaves behind, both when it is
 * played to the end and when it is left by the back button. The fixture installs its own backend
 * and waits for the manager to become available before a test opens the board. Events are then
 * read back from the backend as JSON lines and counted by name.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"
#include "services/analytics/analytics_manager.h"
#include "tests/game/rooms/playroom/board_fixture.h"

namespace lumeko::testing {
namespace {

/// The board with an analytics backend that is ready at once.
class BoardEventsTest : public BoardTest {
protected:
    BoardEventsTest() {
        engine::AnalyticsSettings settings;
        settings.checkDelaySeconds = 0;
        // The backend is in place before the manager's Init.
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(settings));
        auto& manager = Norvu::Module::Analytics::AnalyticsManager::Instance();
        manager.Init();
        // Waits in real time, as no engine frames run here. After ten seconds it goes on
        // regardless, and the event counts then fail instead of the test hanging.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!manager.IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& line : analytics_->Events())
            names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    size_t Count(const std::string& name) const {
        const std::vector<std::string> names = Names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    engine::AnalyticsBackend* analytics_ = nullptr;
};

constexpr const char* kClick = "contents_click_playroom_blackboard";
constexpr const char* kPlaytime = "contents_playtime_playroom_blackboard";

TEST_F(BoardEventsTest, TheOpenedBoardLogsItsClickAndTheFinishItsPlayTimeOnce) {
    Open();
    EXPECT_EQ(Count(kClick), 1u);
    EXPECT_EQ(Count(kPlaytime), 0u);
    ASSERT_TRUE(board_play::PlayAll(child, *Scene()));
    // Counting only after the hub is active also catches a second play time logged on the way out.
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    EXPECT_EQ(Count(kPlaytime), 1u);
}

TEST_F(BoardEventsTest, TheBackButtonLogsThePlayTimeAndLeavesTheBoardNotCleared) {
    Open();
    child.PressBack();
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BoardScene::kHubScene); }));
    EXPECT_EQ(Count(kPlaytime), 1u);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

}  // namespace
}  // namespace lumeko::testing
