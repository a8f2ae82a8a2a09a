/*
 * Plays the dog-house activity from start to finish in one test, driving it by touch and checking
 * it through scene changes, the static hand-over values in DataMNG, the stored save and the logged
 * events. The fixture sets up analytics before any scene loads, so the events of the whole run can
 * be counted at the end. Each stage waits for the scene's name and then for its instance, because
 * the gesture helpers fail at once on a null instance.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"
#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "game/house/room_hubs.h"
#include "services/analytics/analytics_manager.h"
#include "tests/game/rooms/garden/dog_fixture.h"

namespace lumeko::testing {
namespace {

/// The garden hub and both dog-house scenes, all real, with the analytics service on.
class DogPlaythrough : public DogTest {
protected:
    DogPlaythrough() : DogTest(true) {
        engine::AnalyticsSettings settings;
        settings.checkDelaySeconds = 0;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(settings));
        auto& manager = Norvu::Module::Analytics::AnalyticsManager::Instance();
        manager.Init();
        // This wait runs on real time, polling every 2 ms for at most 10 s, and does not step the
        // engine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!manager.IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& line : analytics_->Events())
            names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    bool InScene(const char* name) {
        return child.WaitUntil([this, name] { return SceneIs(name); });
    }
    // Borrowed: the constructor moves the owning pointer into engine_.
    engine::AnalyticsBackend* analytics_ = nullptr;
};

// From the garden hub's dog-house button: the webs torn down and the wall wiped inside, both
// nails hammered and the dog fed outside, all by touch; the hub celebrates the dog house and
// saves it, and the content click is logged once, inside.
TEST_F(DogPlaythrough, FromTheGardenHubThroughBothScenesToTheHubsCelebration) {
    engine_.LoadNow(DogInScene::kHubScene);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->FindFirst<RoomHub>() != nullptr; }));
    RoomHub* hub = engine_->FindFirst<RoomHub>();
    // -1 means no match. Null entries are skipped, and the index found here also selects the hub's
    // done state and its celebration effect below.
    int button = -1;
    for (size_t i = 0; i < hub->buttons.size(); ++i)
        if (hub->buttons[i] && hub->buttons[i]->sceneName == DogInScene::kSceneName)
            button = static_cast<int>(i);
    ASSERT_GE(button, 0) << "the garden hub has a button for the dog house";
    // Not done at the start, so the same check at the end can only pass through this play.
    ASSERT_FALSE(hub->IsDone(button));
    ASSERT_TRUE(child.Tap(hub->buttons[static_cast<size_t>(button)]->Owner()));

    ASSERT_TRUE(InScene(DogInScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return DogInScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(dog_play::PullAllWebs(child));
    ASSERT_NO_FATAL_FAILURE(dog_play::WipeWall(child));

    ASSERT_TRUE(InScene(DogOutScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the inside hands over by a plain forward load";
    ASSERT_TRUE(child.WaitUntil([] { return DogOutScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(dog_play::HammerBothNails(child));
    ASSERT_NO_FATAL_FAILURE(dog_play::FeedDog(child, 0));

    // FeedDog returns after the drop, so this wait also spans the feeding and the load of the hub.
    ASSERT_TRUE(InScene(DogOutScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, DogOutScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    auto* garden = engine_->FindFirst<GardenContents>();
    ASSERT_NE(garden, nullptr);
    ASSERT_GT(garden->objParticleClears.size(), static_cast<size_t>(button));
    ASSERT_TRUE(child.WaitUntil([garden, button] {
        const auto& effect = garden->objParticleClears[static_cast<size_t>(button)];
        return effect && effect->ActiveSelf();
    })) << "the hub celebrates at the dog house's button";
    // Each poll parses the stored text into a fresh DataMNG, so the flag must have reached the
    // store, not just memory.
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanDogHouse;
    })) << "the hub's character saves the dog house";
    EXPECT_TRUE(garden->IsDone(button));

    const std::vector<std::string> events = Events();
    // An exact count catches both failures: 0 if the click was never logged, 2 if the outside
    // scene logged it again.
    EXPECT_EQ(std::count(events.begin(), events.end(), "contents_click_yard_doghouse"), 1)
        << "logged inside only";
    EXPECT_EQ(std::count(events.begin(), events.end(), "contents_playtime_yard_doghouse"), 1)
        << "at the finish";
}

}  // namespace
}  // namespace lumeko::testing
