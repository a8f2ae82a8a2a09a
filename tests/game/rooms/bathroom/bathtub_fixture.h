/*
 * Sets up a test engine, a game device and a touching child, then loads the bathtub scene or a
 * variant of its layout. The constructor registers the scenes, Open loads one and lets it settle,
 * and the accessors then reach the running scene through BathtubScene::Instance(), so they need
 * Open or another load first. The gesture methods hand this fixture's child to the bathtub_play
 * functions.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_plug.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/bathtub_toy.h"
#include "game/rooms/bathroom/src/bathtub_layout.h"
#include "tests/game/rooms/bathroom/bathtub_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The bathtub scene on a game device (tests/support/game_device.h); "bathroom_contents" is a
/// bare stand-in unless the real hubs are registered; the gestures are bathtub_play's. Variants of the layout
/// load as "bathtub_variant".
class BathtubTest : public ::testing::Test {
protected:
    using State = BathtubScene::State;
    static constexpr const char* kVariant = "bathtub_variant";

    // The members are built in the order they are declared: the device and the child take the
    // engine, and store_ points into the device, so engine_ has to stay first and store_ after
    // device_.
    explicit BathtubTest(bool withHub = false) : device_(engine_, "bathtub"), child(engine_, 60) {
        RegisterBathtubScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(BathtubScene::kHubScene))
            engine_->RegisterScene(BathtubScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    void Open(const std::string& scene = BathtubScene::kSceneName) {
        engine_.LoadNow(scene);
        // Lets the scene run for a little over a second before a test touches it; tools may still
        // be off after that, so tests wait for the input they need.
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    void OpenVariant(const bathtub_layout::Layout& layout) {
        // The layout is captured by value because the builder runs later, when the scene loads,
        // and must not depend on the caller's object.
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { bathtub_layout::Build(scene, layout); });
        Open(kVariant);
    }
    BathtubScene* Scene() { return BathtubScene::Instance(); }
    BathtubMop& Mop() { return *Scene()->mop; }
    BathtubPlug& Plug() { return bathtub_play::Plug(); }
    float CameraY() { return Norvu::Module::ScreenEffect::FindMainCamera(*engine_)->Owner().Position().y; }
    std::vector<engine::Object*> Spots() { return bathtub_play::Spots(child); }

    bool DryFloor() { return bathtub_play::DryFloor(child); }
    bool PullPlug(float dy) { return bathtub_play::PullPlug(child, dy); }
    bool WaitForToys() { return bathtub_play::WaitForToys(child); }
    bool DropInBasket(BathtubToy& toy) { return bathtub_play::DropInBasket(child, toy); }
    // A fatal failure inside returns from the helper alone; the calling test goes on unless it
    // checks for it.
    void PlayToTheLastToy() { bathtub_play::PlayToTheLastToy(child); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
