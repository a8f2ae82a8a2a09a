/*
 * Gives the pool's scene tests a headless engine, a device and a child player, with short names
 * for the scene's parts. Open loads the scene and waits for the net's step; after that the tests
 * call the gesture helpers, which pass the fixture's child on to pool_play, so tests and
 * playthroughs share the same gestures. The part accessors start from the current PoolScene
 * instance and need a loaded scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/garden/pool_cloth.h"
#include "game/rooms/garden/pool_layout.h"
#include "game/rooms/garden/pool_popups.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/pool_stickerbar.h"
#include "game/rooms/garden/pool_water_hose.h"
#include "tests/game/rooms/garden/pool_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The pool scene in a headless engine (GameDevice); "garden_contents" is a bare stand-in unless
/// the real hubs are registered. The helpers play each step by touch, as a child would.
class PoolTest : public ::testing::Test {
protected:
    explicit PoolTest(bool withHub = false) : device_(engine_, "pool"), child(engine_) {
        RegisterPoolScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(PoolScene::kHubScene))
            engine_->RegisterScene(PoolScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads "pool" and runs until the net is in and touch is free.
    void Open() {
        engine_.LoadNow(PoolScene::kSceneName);
        // A fatal failure here leaves only Open, not the test that called it, unless the test
        // wraps the call.
        ASSERT_NE(Scene(), nullptr);
        WaitForStep(PoolScene::kNet);
    }
    // Looked up on every call, because another Open replaces the scene; references taken from the
    // old one must not be kept across it.
    PoolScene* Scene() { return PoolScene::Instance(); }
    PoolCloth& Net() { return *Scene()->cloth; }
    PoolWaterHose& Hose() { return *Scene()->waterHose; }
    PoolStickerBar& Tray() { return *Scene()->stickerBar; }
    PoolTubePopup& Tube() { return *Tray().tubePopup; }
    PoolFountainPopup& Fountain() { return *Tray().fountainPopup; }
    engine::Object& Water() { return *Hose().water; }
    engine::Object& Place(int toy) { return pool_play::Place(child, toy); }

    void WaitForStep(int step) { pool_play::WaitForStep(child, step); }
    static bool InputOn(const engine::Component& tool) {
        // A missing input counts as off. An enabled input on an inactive object is off as well,
        // which Enabled() alone would not tell.
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    /// Whether an effect of the key is playing.
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    static std::vector<engine::Vec2> Sweeps() { return pool_play::Sweeps(); }
    void Skim(const std::vector<engine::Vec2>& hoopPath) { pool_play::Skim(child, hoopPath); }
    void SkimAll() { pool_play::SkimAll(child); }
    void FillAll() { pool_play::FillAll(child); }
    PoolSticker* VisibleCopy(int toy = -1) { return pool_play::VisibleCopy(toy); }
    void DropOnPlace(PoolSticker& copy) { pool_play::DropOnPlace(child, copy); }
    void PumpUp() { pool_play::PumpUp(child); }
    void ScrewHose() { pool_play::ScrewHose(child); }
    void PlayToys() { pool_play::PlayToys(child); }

    // The engine is declared first because the device and the child are built from it; members are
    // destroyed in reverse, so it also outlives both.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
