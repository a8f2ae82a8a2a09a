#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/bed_trash_tools.h"
#include "tests/game/rooms/bedroom/bed_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The bed's three scenes, real, in a headless engine with the data folder, the null audio
/// device and a fresh preference store; "bed_contents" is a bare stand-in.
class BedTest : public ::testing::Test {
protected:
    BedTest() : device_(engine_, "bed"), child(engine_) {
        RegisterBedTrashScene(*engine_);
        RegisterBedDirtScene(*engine_);
        RegisterBedCoverScene(*engine_);
        engine_->RegisterScene(BedTrashScene::kHubScene,
                               [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_TRUE(child.WaitForTouch());
    }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
