#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/playroom/board_doodle.h"
#include "game/rooms/playroom/board_eraser.h"
#include "game/rooms/playroom/board_magnet.h"
#include "game/rooms/playroom/board_pen.h"
#include "game/rooms/playroom/board_scene.h"
#include "game/rooms/playroom/src/board_layout.h"
#include "tests/game/rooms/playroom/board_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The blackboard in a headless engine with the data folder, the null audio device and a fresh
/// preference store; "kids_contents" is a bare stand-in unless the real hubs are registered.
/// Variants of the layout replace the scene "board", so the scene indices hold for them too.
class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(bool withHub = false) : device_(engine_, "board"), child(engine_) {
        RegisterBoardScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(BoardScene::kHubScene))
            engine_->RegisterScene(BoardScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene = BoardScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        // Arriving from the hub's forward load, the screen opens behind the loading screen.
        ASSERT_TRUE(child.WaitForTouch());
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void RegisterVariant(const board_layout::Layout& layout) {
        engine_->RegisterScene(BoardScene::kSceneName,
                               [layout](engine::Scene& scene) { board_layout::Build(scene, layout); });
    }
    void OpenVariant(const board_layout::Layout& layout) {
        RegisterVariant(layout);
        Open();
    }
    BoardScene* Scene() { return BoardScene::Instance(); }
    BoardMagnet& Magnet(size_t i) { return *magnets_.at(i)->GetComponent<BoardMagnet>(); }
    /// The magnets as built, before any goes onto the tray.
    void KeepMagnets() { magnets_ = Scene()->listMagnet; }
    BoardPen& Pen(size_t i) { return *Scene()->popup->listPen.at(i); }
    engine::Object& CaseSlot(size_t i) { return Scene()->popup->listSlot.at(i)->Owner(); }
    BoardTray& Tray() { return *Scene()->tray; }
    static bool InputOn(const engine::Object& tool) {
        auto* input = tool.GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }
    bool WaitStep(int step) {
        return child.WaitUntil([this, step] { return Scene() != nullptr && Scene()->nStep == step; });
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
    std::vector<engine::Ref<engine::Object>> magnets_;
};

}  // namespace lumeko::testing
