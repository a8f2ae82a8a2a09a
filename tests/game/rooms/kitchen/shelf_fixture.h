#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
#include "tests/game/rooms/kitchen/sink_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The shelf scene in a headless engine with the data folder, the null audio device and a fresh
/// preference store; "kitchen_contents" is a bare stand-in unless the real hubs are registered.
/// Variants of the layout load as the scene "shelf_variant".
class ShelfTest : public ::testing::Test {
protected:
    using State = ShelfScene::State;
    static constexpr const char* kVariant = "shelf_variant";
    static constexpr double kFlight = sink_play::kFlight;

    explicit ShelfTest(bool withHub = false) : device_(engine_, "shelf"), child(engine_) {
        RegisterShelfScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(ShelfScene::kHubScene))
            engine_->RegisterScene(ShelfScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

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
    static ShelfPosition* PositionOfKind(int kind) { return sink_play::PositionOfKind(kind); }
    static engine::Vec2 AreaCentre(const ShelfPosition& position) { return sink_play::AreaCentre(position); }
    static int Order(const ShelfItem& item) { return item.spriteRenderer->SortingOrder(); }
    static bool InputOn(const ShelfItem& item) {
        auto* input = item.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    // The gestures of the whole activity's play, kept in sink_play.
    bool CarryTo(ShelfItem& item, engine::Vec2 to) { return sink_play::CarryTo(child, item, to); }
    bool Place(ShelfItem& item) { return sink_play::Place(child, item); }
    void PlaceAll() { sink_play::PlaceAll(child); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
