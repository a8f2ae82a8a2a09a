/*
 * Gives tests of the washing machine a simulated engine, a device and a child, with the laundry
 * line registered as the scene that follows. A test calls Open first; the accessors below it reach
 * through the scene's controller and need it to exist. Gestures are passed to laundry_play, which
 * waits for the scene's states, so sorting comes before washing and white before coloured.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"
#include "game/rooms/bathroom/src/laundry_layout.h"
#include "tests/game/rooms/bathroom/laundry_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The washing machine scene and the real laundry line after it, on a game device
/// (tests/support/game_device.h); the hub is a bare stand-in unless the real hubs are registered.
class LaundryTest : public ::testing::Test {
protected:
    using State = LaundryScene::State;
    static constexpr const char* kVariant = "laundry_variant";

    explicit LaundryTest(bool withHub = false) : device_(engine_, "laundry"), child(engine_, 60) {
        RegisterLaundryScene(*engine_);
        RegisterHangingScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(LaundryScene::kHubScene))
            engine_->RegisterScene(LaundryScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    void Open(const std::string& scene = LaundryScene::kSceneName) {
        engine_.LoadNow(scene);
        // Touch is not checked here; SortNext and Wash wait for the input they need themselves.
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    LaundryScene* Scene() { return LaundryScene::Instance(); }
    // Index 0 is white and 1 is coloured, in the baskets as in the detergent boxes that Box
    // returns.
    LaundryBasket& Basket(bool white) { return *Scene()->listBasket[white ? 0 : 1]; }
    // The list holds colliders, so the cloth is looked up on the collider's owner. The list must
    // not be empty: front() has no valid result then.
    LaundryCloth& NextCloth() { return *Scene()->listCloth.front()->Owner().GetComponent<LaundryCloth>(); }
    LaundrySticker& Box(bool white) { return *Scene()->stickerbar->listSticker[white ? 0 : 1]; }

    bool CarryTo(const engine::Object& tool, engine::Vec2 world) {
        return laundry_play::CarryTo(child, tool, world);
    }
    bool SortNext(bool intoOwnBasket = true) { return laundry_play::SortNext(child, intoOwnBasket); }
    bool SortAll() { return laundry_play::SortAll(child); }
    bool Wash(bool white) { return laundry_play::Wash(child, white); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
