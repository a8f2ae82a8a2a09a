/*
 * Sets up a fridge scene on a test engine with a game device and a simulated player, and gives
 * tests ways to open it, load a changed layout and read back the save. The play itself comes from
 * FridgeGestures, which works through this fixture's player. Scenes are registered in the
 * constructor, so a test only has to open one before it uses Scene().
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/fridge_stickerbar.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/kitchen/fridge_food_guide.h"
#include "game/rooms/kitchen/fridge_rotten.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/fridge_shelf.h"
#include "game/rooms/kitchen/fridge_wipe.h"
#include "game/rooms/kitchen/src/fridge_layout.h"
#include "tests/game/rooms/kitchen/fridge_gestures.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The fridge on a game device (tests/support/game_device.h); "kitchen_contents" is a bare stand-in unless
/// the real hubs are registered. Variants of the layout load as "fridge_variant".
class FridgeTest : public ::testing::Test, protected FridgeGestures {
protected:
    static constexpr const char* kVariant = "fridge_variant";

    // The base receives player_ before that member is built. It only binds the reference, so
    // `child` must not be used until the members exist.
    explicit FridgeTest(bool withHub = false)
        : FridgeGestures(player_), device_(engine_, "fridge"), player_(engine_) {
        RegisterFridgeScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(FridgeScene::kHubScene))
            engine_->RegisterScene(FridgeScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    void Open(const std::string& scene = FridgeScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    void OpenVariant(const fridge_layout::Layout& layout) {
        // The layout is captured by value, so the builder doesn't depend on the caller's object
        // still existing when the scene is loaded.
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { fridge_layout::Build(scene, layout); });
        Open(kVariant);
    }
    static bool InputOn(const engine::Object& object) {
        auto* input = object.GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    // Returns false and leaves `clean` untouched when the stored text can't be read as save data,
    // so callers must check the result before the flag.
    bool Saved(bool& clean) {
        DataMNG saved;
        if (!DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved))
            return false;
        clean = saved.isCleanFridge;
        return true;
    }

    // Must stay declared before device_ and player_, which are built from it; store_ in turn needs
    // device_.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer player_;  // played through FridgeGestures::child
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
