/*
 * Plays the whole sink activity in one run, starting at the kitchen hub's button and going through
 * dish washing, sterilizer and shelf back to the hub. Along the way it checks what must carry over
 * between scenes: the same music object keeps playing, and the hand-over values stay unset until
 * the shelf returns to the hub. At the end it waits for the hub's celebration and for the save in
 * the preference store.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/handle.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/core/interactive_object.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/room_visit.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Sound::SoundManager;
using Norvu::Module::Sound::SourceObject;

/// The kitchen hub and the sink's three scenes, all real.
class SinkPlaythrough : public ::testing::Test {
protected:
    // All the scenes of the chain are registered before the first load, so each can open the next
    // by name.
    SinkPlaythrough() : device_(engine_, "sink"), child(engine_) {
        RegisterRoomHubScenes(*engine_);
        RegisterDishWashScene(*engine_);
        RegisterSterilizerScene(*engine_);
        RegisterShelfScene(*engine_);
    }

    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
    /// The scene's music once its controller has started it.
    engine::Ref<SourceObject> Music(const std::string& key) {
        // The result of the wait is not used: if the music never starts, the reference is empty
        // and the caller's assertion on it fails.
        child.WaitUntil([&key] { return SoundManager::Instance().GetBGMByKey(key) != nullptr; });
        return engine::Ref<SourceObject>(SoundManager::Instance().GetBGMByKey(key));
    }

    // Declared first because the device and the child are built from it, and members are
    // initialised in this order.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

// From the kitchen hub's sink button: four dishes, the sterilizer and the shelf by touch, under
// one unbroken piece of music, back to the hub, which celebrates the sink and saves its shelf.
TEST_F(SinkPlaythrough, FromTheKitchenHubsSinkButtonThroughAllThreeScenesToTheHubsCelebration) {
    engine_.LoadNow(DishWashScene::kHubScene);
    KitchenContents* hub = engine_->FindFirst<KitchenContents>();
    ASSERT_NE(hub, nullptr);
    // Shows that the activity starts out undone, so the same check at the end proves a change.
    ASSERT_FALSE(hub->IsDone(0));
    ASSERT_NO_FATAL_FAILURE(TapActivityButton(child, DishWashScene::kSceneName));

    ASSERT_TRUE(InScene(DishWashScene::kSceneName));
    const std::string key = DishWashScene::Instance()->bgmKey;
    ASSERT_FALSE(key.empty());
    // Held as a reference that tests false once its object is gone, so the later checks can tell
    // whether the music survived the scene changes.
    const engine::Ref<SourceObject> music = Music(key);
    ASSERT_TRUE(music);
    ASSERT_NO_FATAL_FAILURE(sink_play::PlayAllDishes(child));

    ASSERT_TRUE(InScene(SterilizerScene::kSceneName));
    // Moving forward within the sink leaves -1 here; the value is set when the shelf goes back to
    // the hub.
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::Instance() != nullptr; }));
    EXPECT_EQ(SterilizerScene::Instance()->bgmKey, key);
    ASSERT_NO_FATAL_FAILURE(sink_play::CloseAndStartSterilizer(child));
    EXPECT_TRUE(music) << "the dish washing's music plays on in the sterilizer";

    ASSERT_TRUE(InScene(ShelfScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return ShelfScene::Instance() != nullptr; }));
    EXPECT_EQ(ShelfScene::Instance()->bgmKey, key);
    ASSERT_NO_FATAL_FAILURE(sink_play::PlaceAll(child));
    EXPECT_TRUE(music) << "and on the shelf";
    // A restart under the same key would give a different object, so the pointers are compared as
    // well.
    EXPECT_EQ(SoundManager::Instance().GetBGMByKey(key), music.Get());

    ASSERT_TRUE(InScene(ShelfScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, ShelfScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    // The hub has been loaded anew, so the pointer from the first visit must not be used any more.
    hub = engine_->FindFirst<KitchenContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->objParticleClears.empty());
    // Entry 0 belongs to the sink, like IsDone(0), and is tested for null before its state is
    // read.
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[0] && hub->objParticleClears[0]->ActiveSelf();
    })) << "the hub celebrates at the sink's button";
    // The save comes some time after the hub opens, so the store is polled and parsed anew until
    // the flag appears.
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.isCleanShelf;
    })) << "the hub's character saves the shelf";
    EXPECT_TRUE(hub->IsDone(0)) << "the sink activity shows as done";
}

}  // namespace
}  // namespace lumeko::testing
