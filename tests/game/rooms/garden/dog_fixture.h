/*
 * Gives each dog-house test its own engine with the scenes registered, a hub to leave for and a
 * simulated child to play with. A test first opens a scene through one of the Open helpers, then
 * acts through the child and reads state through the short accessors. Those look up the current
 * scene instance at each call and dereference it unchecked, so they need the matching scene to be
 * loaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_in_tools.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"
#include "game/rooms/garden/src/dog_in_layout.h"
#include "game/rooms/garden/src/dog_out_layout.h"
#include "tests/game/rooms/garden/dog_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Both scenes of the dog-house activity in a headless engine; "garden_contents" is a bare
/// stand-in unless the real hubs are registered. Layout variants load as "dogIn_variant" and
/// "dogOut_variant".
class DogTest : public ::testing::Test {
protected:
    explicit DogTest(bool withHub = false) : device_(engine_, "dog"), child(engine_) {
        RegisterDogInScene(*engine_);
        RegisterDogOutScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(DogOutScene::kHubScene))
            engine_->RegisterScene(DogOutScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        // A failed assert leaves only this helper, which is why tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void OpenIn(const dog_in_layout::Layout& layout) {
        // The layout is copied into the builder, and the name is registered anew on each call, so
        // one test can open several layouts in turn.
        engine_->RegisterScene("dogIn_variant",
                               [layout](engine::Scene& scene) { dog_in_layout::Build(scene, layout); });
        Open("dogIn_variant");
    }
    void OpenOut(const dog_out_layout::Layout& layout) {
        engine_->RegisterScene("dogOut_variant",
                               [layout](engine::Scene& scene) { dog_out_layout::Build(scene, layout); });
        Open("dogOut_variant");
    }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    // A tool without a UserInput counts as off, just like one that is disabled or inactive.
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    DogInScene& In() { return *DogInScene::Instance(); }
    DogInDuster& Duster() { return *In().duster; }
    DogOutScene& Out() { return *DogOutScene::Instance(); }
    DogOutHammer& Hammer() { return *Out().hammer; }
    DogOutPopup& Popup() { return *Out().popup; }

    // Must stay the first member: the other two are built from it, and reverse destruction lets it
    // outlive them.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
