#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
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
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The dish-washing scene loaded directly in a headless engine with the data folder, the null
/// audio device and a fresh preference store. "kitchen_contents" and "sterilizer" are bare
/// stand-ins unless the real scenes are registered.
class DishWashTest : public ::testing::Test {
protected:
    using State = DishWashScene::State;

    explicit DishWashTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_dishwash_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterDishWashScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        for (const char* name : {DishWashScene::kHubScene, DishWashScene::kNextScene})
            if (!engine_->HasScene(name))
                engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }
    ~DishWashTest() override { std::filesystem::remove_all(folder_); }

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
    /// Until dish `index` is up and the sponge can be pressed on it.
    void WaitForDish(int index) {
        ASSERT_TRUE(child.WaitUntil([this, index] { return Scene()->_countWash == index; }));
        ASSERT_TRUE(child.WaitForInput(TheSponge().Owner())) << "dish " << index;
    }

    /// Where the dish's remaining dirt and hidden bubbles are.
    std::vector<engine::Vec2> Spots(const DishWashing& dish) {
        std::vector<engine::Vec2> spots;
        for (const auto& dirt : dish.listDirt)
            if (dirt)
                spots.push_back(dirt->Owner().Position().XY());
        for (const auto& bubble : dish.listBubbleHide)
            if (bubble && !bubble->isDone)
                spots.push_back(bubble->Owner().Position().XY());
        return spots;
    }
    /// Scrubs the dish in work with the free sponge over each dirt piece and bubble still there,
    /// until the dish is clean (the sponge then lets go of the finger).
    void ScrubFree(int index) {
        DishWashing& dish = DishAt(index);
        ASSERT_TRUE(child.Press(TheSponge().Owner()));
        const engine::Vec2 grab = child.Pointer() - TheSponge().Owner().Position().XY();
        for (int tries = 0; tries < 30 && child.Holding(); ++tries) {
            const std::vector<engine::Vec2> spots = Spots(dish);
            if (spots.empty() || !child.MoveTo(spots.front() + grab))
                break;
            child.HoldSteps();
        }
        child.Release();
        EXPECT_TRUE(dish.IsClean()) << "dish " << index;
    }
    /// The pointer point on the pivot's circle at `degrees` (0 = right, counter-clockwise).
    engine::Vec2 OnCircle(float degrees) {
        const engine::Vec2 pivot = Scene()->pivotPosition->Position().XY();
        const float a = degrees * 3.14159265f / 180.0f;
        return pivot + engine::Vec2{std::cos(a), std::sin(a)} * DishWashScene::kAbovePivot.y;
    }
    /// Turns the pivoted sponge clockwise once round the dish, from the top.
    void TurnOnce() {
        ASSERT_TRUE(child.Press(TheSponge().Owner()));
        for (float deg = 90; deg >= -270 && child.Holding(); deg -= 10)
            child.MoveTo(OnCircle(deg));
        child.HoldSteps();
        child.Release();
    }
    /// Plays the whole scene by touch from the first dish up.
    void PlayAllDishes() {
        for (int i = 0; i < DishWashScene::kDishes - 1; ++i) {
            WaitForDish(i);
            ScrubFree(i);
        }
        WaitForDish(DishWashScene::kDishes - 1);
        ASSERT_TRUE(child.WaitUntil([this] { return TheSponge().phase == 1; }));
        TurnOnce();
        EXPECT_TRUE(DishAt(DishWashScene::kDishes - 1).IsClean());
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
