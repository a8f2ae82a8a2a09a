/*
 * Gives tests of the laundry line a simulated engine with the hanging scene registered, a device
 * and a child who plays by touch. A test first calls Open or OpenVariant, which loads a scene and
 * steps past its opening. Only then do Scene, Basket and Hanger have a controller to read from.
 * The gestures are handed on to laundry_play, so that every test hangs clothes the same way, and
 * store_ lets a test read what the game saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/hanging_laundry.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/hanging_sun.h"
#include "game/rooms/bathroom/src/hanging_layout.h"
#include "tests/game/rooms/bathroom/laundry_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The laundry line on a game device (tests/support/game_device.h); "bathroom_contents" is a bare stand-in
/// unless the real hubs are registered. Variants of the layout load as "hanging_variant".
class HangingTest : public ::testing::Test {
protected:
    using State = HangingScene::State;
    static constexpr const char* kVariant = "hanging_variant";

    explicit HangingTest(bool withHub = false) : device_(engine_, "hanging"), child(engine_, 60) {
        RegisterHangingScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(HangingScene::kHubScene))
            engine_->RegisterScene(HangingScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene = HangingScene::kSceneName) {
        // A failed ASSERT here returns from Open alone; the calling test goes on.
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void OpenVariant(const hanging_layout::Layout& layout) {
        // The lambda holds its own copy of the layout, so the caller's may go out of scope or
        // change before a later load builds the scene.
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { hanging_layout::Build(scene, layout); });
        Open(kVariant);
    }
    HangingScene* Scene() { return HangingScene::Instance(); }
    HangingBasket& Basket(size_t index) { return *Scene()->listBasket.at(index); }
    HangingHanger& Hanger(size_t index) { return *Scene()->listHanger.at(index); }
    static bool InputOn(const HangingCloth& cloth) {
        return cloth.userInput && cloth.userInput->IsActiveAndEnabled();
    }
    static engine::Vec2 UnderHook(const HangingHanger& hanger) { return laundry_play::UnderHook(hanger); }
    bool OnHub() { return engine_->ActiveSceneName() == HangingScene::kHubScene; }

    bool CarryTo(HangingCloth& cloth, engine::Vec2 to) { return laundry_play::CarryCloth(child, cloth, to); }
    bool HangNext(HangingBasket& basket, HangingHanger& hanger) {
        return laundry_play::HangNext(child, basket, hanger);
    }
    void HangAll() { laundry_play::HangAll(child); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
