/*
 * Gives the dressing-table tests an engine, a game device and a simulated child, with the scene
 * and its hub already registered. A test opens the authored scene or a changed layout, then plays
 * it through short wrappers that pass its own child to the shared gestures.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/preference_store.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/paint_masks.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"
#include "game/rooms/bedroom/src/makeup_layout.h"
#include "tests/game/rooms/bedroom/makeup_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The dressing table on a game device (tests/support/game_device.h); "bed_contents" is a bare
/// stand-in unless the real hubs are registered; the gestures are makeup_play's. Variants of the layout load
/// as "makeup_variant".
class MakeupTest : public ::testing::Test {
protected:
    static constexpr const char* kVariant = "makeup_variant";

    explicit MakeupTest(bool withHub = false) : device_(engine_, "makeup"), child(engine_) {
        RegisterMakeupScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        // Runs after the optional real hubs, so the bare scene is added only when nothing holds
        // that name and leaving the table always has somewhere to go.
        if (!engine_->HasScene(MakeupScene::kHubScene))
            engine_->RegisterScene(MakeupScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    void Open(const std::string& scene = MakeupScene::kSceneName) {
        engine_.LoadNow(scene);
        // Lets the scene run for just over a second before a test touches it. A failed assertion
        // below returns from Open only, not from the calling test.
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    void OpenVariant(const makeup_layout::Layout& layout) {
        // The layout is captured by value because the builder runs at load time and must not
        // depend on the caller's object.
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { makeup_layout::Build(scene, layout); });
        Open(kVariant);
    }
    MakeupScene* Scene() { return MakeupScene::Instance(); }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }

    void Foam() { makeup_play::Foam(child); }
    void WipeClean() { makeup_play::WipeClean(child); }
    // Returns a reference, so a type with no item left throws instead of giving null, and the test
    // fails there.
    MakeupObject& FirstLeft(int type) {
        for (auto& item : Scene()->listObjectLeft)
            if (item->type == type)
                return *item;
        throw std::runtime_error("no item of that type left");
    }
    bool DropAt(MakeupObject& item, engine::Vec2 to) { return makeup_play::DropAt(child, item, to); }
    void PutAll() { makeup_play::PutAll(child); }

    // Declaration order matters: the device and the child are built on the engine, and the store
    // pointer is read from the device.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
