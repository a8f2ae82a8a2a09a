#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "game/core/paint_masks.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/kitchen/src/table_layout.h"
#include "game/rooms/kitchen/table_cloth.h"
#include "game/rooms/kitchen/table_dish.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The table scene in a headless engine with the data folder, the null audio device and a fresh
/// preference store; "kitchen_contents" is a bare stand-in unless the real hubs are registered.
/// Variants of the layout load as the scene "table_variant".
class TableTest : public ::testing::Test {
protected:
    using State = TableScene::State;
    using Type = TableObject::ObjectType;
    static constexpr const char* kVariant = "table_variant";

    explicit TableTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_table_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterTableScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(TableScene::kHubScene))
            engine_->RegisterScene(TableScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }
    ~TableTest() override { std::filesystem::remove_all(folder_); }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene = TableScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void OpenVariant(const table_layout::Layout& layout) {
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { table_layout::Build(scene, layout); });
        Open(kVariant);
    }
    TableScene* Scene() { return TableScene::Instance(); }
    TableCloth& Towel() { return *Scene()->cloth; }
    Tray& TheTray() { return *Scene()->tray; }
    TableStain& Stain() { return *Towel().tableStain; }
    TableObject& Dish(size_t i) {
        return *Scene()->listTransformTableObject.at(i)->GetComponent<TableObject>();
    }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }

    /// Presses the dish and carries it to `to`, held there; the caller releases.
    bool CarryTo(TableObject& dish, engine::Vec2 to) {
        if (!child.Press(dish.Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - dish.Owner().Position().XY();
        const bool moved = child.MoveTo(to + grab);
        child.HoldSteps();
        return moved;
    }
    /// Drops the first dish still on the table onto the tray, by touch, and lets it land.
    bool PlaceNext() {
        TableObject& dish = Dish(0);
        if (!child.WaitForInput(dish.Owner()) || !CarryTo(dish, Tray::kShown.XY()))
            return false;
        child.Release();
        engine_.StepSeconds(0.2);
        return dish.Owner().Parent() == &TheTray().Owner();
    }
    void PlaceAll() {
        while (!Scene()->listTransformTableObject.empty())
            ASSERT_TRUE(PlaceNext()) << Scene()->listTransformTableObject.size() << " dishes left";
    }
    /// Points covering the table in rows, for the held towel.
    static std::vector<engine::Vec2> Raster(float top = 2.0f, float bottom = -2.6f) {
        std::vector<engine::Vec2> path;
        bool right = true;
        for (float y = top; y >= bottom; y -= 0.8f, right = !right) {
            path.push_back({right ? -5.3f : 2.3f, y});
            path.push_back({right ? 2.3f : -5.3f, y});
        }
        return path;
    }
    /// Drags the towel over `path` (world points for the towel's centre) until the path ends or
    /// the towel lets go of the finger; then lifts.
    void Wipe(const std::vector<engine::Vec2>& path, float step = 0.25f) {
        ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
        ASSERT_TRUE(child.Press(Towel().Owner()));
        const engine::Vec2 grab = child.Pointer() - Towel().Owner().Position().XY();
        for (const engine::Vec2& point : path)
            if (!child.Holding() || !child.MoveTo(point + grab, step))
                break;
        child.HoldSteps();
        child.Release();
    }
    /// The two squeezes of the wash, by taps (each press switches the towel off at once, so the
    /// tap's own report of the release is not asked for).
    void SqueezeTwice() {
        for (int i = 0; i < TableCloth::kSqueezes; ++i) {
            ASSERT_TRUE(child.WaitForInput(Towel().Owner())) << "squeeze " << i;
            const int before = Towel()._countWash;
            child.Tap(Towel().Owner());
            ASSERT_TRUE(child.WaitUntil([this, before] { return Towel()._countWash == before + 1; }))
                << "squeeze " << i;
        }
    }
    /// The whole table by touch, from the dishes to the finish.
    void PlayAll() {
        PlaceAll();
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth1; }));
        ASSERT_TRUE(child.WaitUntil([this] { return Towel().Owner().Parent() == nullptr; }));
        Wipe(Raster());
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Wash; }));
        SqueezeTwice();
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth2; }));
        for (int tries = 0; tries < 3 && !Scene()->_isStainClear; ++tries)
            Wipe(Raster());
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() == nullptr || Scene()->state == State::Finish; }));
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
