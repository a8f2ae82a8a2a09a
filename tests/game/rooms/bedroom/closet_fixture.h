/*
 * Sets up an engine, a game device and a simulated child for tests of the ironing and closet
 * scenes. A test opens a scene, or a variant built from its own layout, then reads the live
 * controllers through Instance() and plays gestures that are forwarded to closet_play. The
 * accessors dereference Instance(), so a scene must be open before they are used.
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
#include "game/core/closet_stickerbar.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/paint_masks.h"
#include "game/core/sketch_surface.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_object.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/src/closet_layout.h"
#include "game/rooms/bedroom/src/iron_layout.h"
#include "tests/game/rooms/bedroom/closet_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Both scenes of the closet activity on a game device (tests/support/game_device.h);
/// "bed_contents" is a bare stand-in unless the real hubs are registered; the gestures are
/// closet_play's. Layout variants load as "iron_variant" and "closet_variant".
class ClosetActivityTest : public ::testing::Test {
protected:
    explicit ClosetActivityTest(bool withHub = false) : device_(engine_, "closet"), child(engine_) {
        RegisterIronScene(*engine_);
        RegisterClosetScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        // This check has to follow the optional hub registration: a real hub already holding the
        // name is kept, and the bare scene only fills the gap when there is none.
        if (!engine_->HasScene(IronScene::kHubScene))
            engine_->RegisterScene(IronScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        // The step gives the opening screen effect time to end. If touch is still blocked, the
        // fatal failure only leaves Open, so a test must wrap the call to stop there too.
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void OpenIron(const iron_layout::Layout& layout) {
        // The layout is captured by value because the builder is kept by the engine and runs at
        // load, so it must not depend on the caller's reference.
        engine_->RegisterScene("iron_variant",
                               [layout](engine::Scene& scene) { iron_layout::Build(scene, layout); });
        Open("iron_variant");
    }
    void OpenCloset(const closet_layout::Layout& layout) {
        engine_->RegisterScene("closet_variant",
                               [layout](engine::Scene& scene) { closet_layout::Build(scene, layout); });
        Open("closet_variant");
    }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    // False both when the object has no UserInput and when the input is disabled or its object
    // inactive.
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    // The ironing board.
    IronScene& Iron() { return *IronScene::Instance(); }
    IronObject& TheIron() { return *Iron().iron; }
    static int Wrinkles(const IronCloth& cloth) {
        // The -1 keeps a cloth without a surface apart from one whose unmatched count has come
        // down to 0.
        return cloth.Surface() ? cloth.Surface()->Unmatched() : -1;
    }
    bool IronRows(bool lift = true, float stepPerFrame = 0.3f) {
        return closet_play::IronRows(child, lift, stepPerFrame);
    }
    void IronClothDone(int index) { closet_play::IronClothDone(child, index); }

    // The closet.
    ClosetScene& Closet() { return *ClosetScene::Instance(); }
    ClosetDuster& Duster() { return *Closet().duster; }
    void DustAll() { closet_play::DustAll(child); }
    ClosetSticker* InView(int index) { return closet_play::InView(child, index); }
    static ClosetHanger* FreePlace(int index) { return closet_play::FreePlace(index); }
    bool DropOn(int index, ClosetHanger& place) { return closet_play::DropOn(child, index, place); }
    void HangAll() { closet_play::HangAll(child); }

    // Declaration order matters here: device_ and child are constructed from engine_, and store_
    // takes its address from device_, so each must come after what it uses.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
