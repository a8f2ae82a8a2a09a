#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/kitchen/dish_wash_dish.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/dish_wash_sponge.h"
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The dish-washing scene loaded directly in a headless engine with the data folder, the null
/// audio device and a fresh preference store. "kitchen_contents" and "sterilizer" are bare
/// stand-ins unless the real scenes are registered.
class DishWashTest : public ::testing::Test {
protected:
    using State = DishWashScene::State;

    explicit DishWashTest(bool withHub = false) : device_(engine_, "dishwash"), child(engine_) {
        RegisterDishWashScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        for (const char* name : {DishWashScene::kHubScene, DishWashScene::kNextScene})
            if (!engine_->HasScene(name))
                engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads "dishWash" and runs until the screen has opened (AfterFade has run).
    void Open() {
        engine_.LoadNow(DishWashScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    DishWashScene* Scene() { return DishWashScene::Instance(); }
    Sponge& TheSponge() { return *Scene()->sponge; }
    DishWashing& DishAt(int i) { return *Scene()->Dish(i); }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    // The gestures of the whole activity's play, kept in sink_play.
    void WaitForDish(int index) { sink_play::WaitForDish(child, index); }
    void ScrubFree(int index) { sink_play::ScrubFree(child, index); }
    engine::Vec2 OnCircle(float degrees) { return sink_play::OnCircle(degrees); }
    void TurnOnce() { sink_play::TurnOnce(child); }
    void PlayAllDishes() { sink_play::PlayAllDishes(child); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
