/*
 * Plays the whole laundry activity by touch, starting and ending at the real bathroom hub. Control
 * passes from the hub's button to the machine, from there to the line and back to the hub, with
 * the test waiting for each scene change. Along the way it checks that one piece of music lasts
 * through both scenes and that only the line reports a result. At the end the hub must celebrate,
 * save and show the activity as done.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core/handle.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "tests/game/rooms/bathroom/laundry_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/room_visit.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Sound::SoundManager;
using Norvu::Module::Sound::SourceObject;

/// The bathroom hub and the laundry's two scenes, all real.
class LaundryPlaythrough : public ::testing::Test {
protected:
    LaundryPlaythrough() : device_(engine_, "laundry_play"), child(engine_) {
        RegisterRoomHubScenes(*engine_);
        RegisterLaundryScene(*engine_);
        RegisterHangingScene(*engine_);
    }

    // Waits for the change and does not just check it. The scene's name is all it looks at, so a
    // test that needs the controller waits for Instance() as well.
    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

// From the bathroom hub's laundry button: the clothes sorted, both piles washed, every cloth hung
// on the line under one unbroken piece of music, back to the hub, which celebrates the laundry and
// saves it.
TEST_F(LaundryPlaythrough, FromTheBathroomHubsLaundryButtonThroughTheMachineAndTheLineToTheHubsCelebration) {
    engine_.LoadNow(LaundryScene::kHubScene);
    BathroomContents* hub = engine_->FindFirst<BathroomContents>();
    ASSERT_NE(hub, nullptr);
    // Makes sure the activity is not done at the start; otherwise the same check at the end would
    // prove nothing.
    ASSERT_FALSE(hub->IsDone(2));
    const double start = engine_->Time().UnscaledTime();
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, LaundryScene::kSceneName));

    ASSERT_TRUE(InScene(LaundryScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return LaundryScene::Instance() != nullptr; }));
    const std::string key = LaundryScene::Instance()->bgmKey;
    ASSERT_FALSE(key.empty());
    ASSERT_TRUE(child.WaitUntil([&key] { return SoundManager::Instance().GetBGMByKey(key) != nullptr; }));
    // The check at the line asks for this very object and does not look the key up again, since a
    // lookup would also accept music restarted under the same key.
    const engine::Ref<SourceObject> music(SoundManager::Instance().GetBGMByKey(key));
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayMachine(child));

    ASSERT_TRUE(InScene(HangingScene::kSceneName));
    // Had the machine handed over a result of its own, the scene index would no longer be -1 here.
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the washing machine reports nothing to the hub";
    ASSERT_TRUE(child.WaitUntil([] { return HangingScene::Instance() != nullptr; }));
    EXPECT_EQ(HangingScene::Instance()->bgmKey, key);
    ASSERT_NO_FATAL_FAILURE(laundry_play::PlayLine(child));
    EXPECT_TRUE(music) << "the washing machine's music plays on at the line";

    ASSERT_TRUE(InScene(HangingScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, HangingScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    // Looked up again because the hub has been loaded anew; the pointer from the first visit is
    // not used any more.
    hub = engine_->FindFirst<BathroomContents>();
    ASSERT_NE(hub, nullptr);
    // The laundry is entry 2, the same index as in IsDone(2), so the list needs at least three
    // entries before it is read.
    ASSERT_GE(hub->objParticleClears.size(), 3u);
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[2] && hub->objParticleClears[2]->ActiveSelf();
    })) << "the hub celebrates at the laundry's button";
    // Waits until the stored data both parses and has the laundry flag set, as saving may come
    // after the celebration starts.
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanLaundry;
    })) << "the hub's character saves the laundry";
    EXPECT_TRUE(hub->IsDone(2)) << "the laundry activity shows as done";
    const double seconds = engine_->Time().UnscaledTime() - start;
    std::cout << "laundry playthrough: " << seconds << " simulated seconds\n";
    // Puts the simulated duration in the test report as well as on the console; no limit is
    // checked.
    RecordProperty("simulated_seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace lumeko::testing
