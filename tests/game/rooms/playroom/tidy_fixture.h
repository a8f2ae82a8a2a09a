#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "tests/game/rooms/playroom/tidy_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The tidying's three scenes in a headless engine with the data folder, null audio and a fresh
/// preference store; the playroom hub is a bare stand-in unless the real hubs are registered.
class TidyTest : public ::testing::Test {
protected:
    explicit TidyTest(bool withHub = false) : device_(engine_, "tidy"), child(engine_) {
        RegisterBoxScene(*engine_);
        RegisterKidsShelfScenes(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        else
            engine_->RegisterScene(BoxScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_TRUE(child.WaitForTouch());
    }
    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
    /// The saved document, read back.
    DataMNG Saved() {
        DataMNG saved;
        DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved);
        return saved;
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
