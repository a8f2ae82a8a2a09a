#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "tests/game/rooms/kitchen/table_gestures.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The table scene on a game device (tests/support/game_device.h); "kitchen_contents" is a bare stand-in
/// unless the real hubs are registered. Variants of the layout load as the scene "table_variant". The
/// gestures play it by touch.
class TableTest : public ::testing::Test, protected TableGestures {
protected:
    using Type = TableObject::ObjectType;
    static constexpr const char* kVariant = "table_variant";

    explicit TableTest(bool withHub = false)
        : TableGestures(player_), device_(engine_, "table"), player_(engine_) {
        RegisterTableScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(TableScene::kHubScene))
            engine_->RegisterScene(TableScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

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
    TableStain& Stain() { return *Towel().tableStain; }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer player_;  // played through TableGestures::child
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
