#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/kitchen/shelf_item.h"
#include "game/rooms/kitchen/shelf_position.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/src/shelf_layout.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The shelf scene in a headless engine with the data folder, the null audio device and a fresh
/// preference store; "kitchen_contents" is a bare stand-in unless the real hubs are registered.
/// Variants of the layout load as the scene "shelf_variant".
class ShelfTest : public ::testing::Test {
protected:
    using State = ShelfScene::State;
    static constexpr const char* kVariant = "shelf_variant";
    /// The longest 0.3 s arc (over a top) lasts 1.4 times as long.
    static constexpr double kFlight = ShelfPosition::kFlightSeconds * 1.4 + 0.05;

    explicit ShelfTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_shelf_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterShelfScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(ShelfScene::kHubScene))
            engine_->RegisterScene(ShelfScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }
    ~ShelfTest() override { std::filesystem::remove_all(folder_); }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene = ShelfScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    /// Opens the shelf built from `layout`.
    void OpenVariant(const shelf_layout::Layout& layout) {
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { shelf_layout::Build(scene, layout); });
        Open(kVariant);
    }
    ShelfScene* Scene() { return ShelfScene::Instance(); }
    ShelfPosition& Position(size_t index) { return *Scene()->listShelfPosition.at(index); }
    /// The first item of `kind` still to be placed.
    ShelfItem* ItemOfKind(int kind) {
        for (const auto& object : Scene()->listShelfObject)
            if (auto* item = object->GetComponent<ShelfItem>(); item != nullptr && item->nType == kind)
                return item;
        return nullptr;
    }
    /// The first position that takes `kind`.
    ShelfPosition* PositionOfKind(int kind) {
        for (const auto& position : Scene()->listShelfPosition)
            if (position->nType == kind)
                return position.Get();
        return nullptr;
    }
    /// Where an item must be carried so that it lies on a position's touch area.
    static engine::Vec2 AreaCentre(const ShelfPosition& position) {
        const auto* box = position.Owner().GetComponent<engine::BoxCollider2D>();
        return position.Owner().Position().XY() + (box != nullptr ? box->Offset() : engine::Vec2{});
    }
    static int Order(const ShelfItem& item) { return item.spriteRenderer->SortingOrder(); }
    static bool InputOn(const ShelfItem& item) {
        auto* input = item.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    /// Presses the item and carries it onto `to`, held there; the caller releases.
    bool CarryTo(ShelfItem& item, engine::Vec2 to) {
        if (!child.Press(item.Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - item.Owner().Position().XY();
        const bool moved = child.MoveTo(to + grab);
        child.HoldSteps();
        return moved;
    }
    /// Drops the item onto its kind's position (by touch) and waits until it has landed.
    bool Place(ShelfItem& item) {
        ShelfPosition* position = PositionOfKind(item.nType);
        if (position == nullptr || !CarryTo(item, AreaCentre(*position)))
            return false;
        const size_t before = position->listItem.size();
        child.Release();
        const bool taken = position->listItem.size() == before + 1;
        engine_.StepSeconds(kFlight);
        return taken;
    }
    /// Puts every item on the tray onto the shelf, by touch.
    void PlaceAll() {
        while (!Scene()->listShelfObject.empty()) {
            ShelfItem* item = Scene()->listShelfObject.front()->GetComponent<ShelfItem>();
            ASSERT_TRUE(child.WaitForInput(item->Owner()));
            ASSERT_TRUE(Place(*item)) << item->Owner().Name() << " of kind " << item->nType;
        }
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
