#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_feed.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/contents_select.h"
#include "game/house/house_hub_scenes.h"
#include "game/playground/grass_scene.h"
#include "game/playground/mini_menu.h"
#include "game/playground/mini_opening.h"
#include "game/playground/playground_scenes.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/offscreen.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The playground's scenes as authored in a headless engine with the data folder, null audio,
/// a fresh preference store and the engine's fixed random seed. The house hub is real when
/// asked for, else a bare stand-in. Without the other races only the menu, opening, result and
/// lawn race are there.
class PlaygroundTest : public ::testing::Test {
protected:
    explicit PlaygroundTest(bool withHub = false, bool otherRaces = true)
        : device_(engine_, "playground"), child(engine_, 60) {
        engine::FeedUiFromInput(*engine_);  // the UI hears the pointer as in the game
        if (otherRaces) {
            RegisterPlaygroundScenes(*engine_);
        } else {
            RegisterPlaygroundFrameScenes(*engine_);
            RegisterGrassScenes(*engine_);
        }
        if (withHub)
            RegisterHouseHubScenes(*engine_);
        for (const char* name : {"contents_select", "reward", "3.Home"})
            if (!engine_->HasScene(name))
                engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads a scene and runs until its screen has opened (AfterFade has just run).
    void Open(const std::string& name) {
        engine_.LoadNow(name);
        engine_.StepSeconds(1.02);
        ASSERT_EQ(engine_->ActiveSceneName(), name);
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }
    bool WaitForScene(const std::string& name) {
        return child.WaitUntil([this, name] { return SceneIs(name); });
    }
    static DataMNG& Data() { return DataMNG::Instance(); }
    DataMNG Saved() {
        DataMNG saved;
        EXPECT_TRUE(DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved));
        return saved;
    }
    static bool EffectAlive(const std::string& key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    static bool TouchBlocked() {
        return Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
    }
    static bool Owns(const DataMNG& data, int sticker) {
        return std::find(data.listSticker.begin(), data.listSticker.end(), sticker) != data.listSticker.end();
    }
    /// The house hub as a child finds it, then a tap on its playground entry and on the menu's
    /// button of race `game` (0 mowing, 1 robot vacuum, 2 tap race), up to the opening.
    void ChooseRace(int game) {
        ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
        ASSERT_TRUE(child.WaitUntil([] { return ContentsSelect::Instance() != nullptr; }));
        ASSERT_TRUE(child.Tap(ContentsSelect::Instance()->miniGame->Owner()));
        ASSERT_TRUE(WaitForScene(MiniGameContents::kSceneName));
        ASSERT_TRUE(child.WaitUntil([] { return MiniGameContents::Instance() != nullptr; }));
        ASSERT_TRUE(
            child.Tap(MiniGameContents::Instance()->listInteractive[static_cast<size_t>(game)]->Owner()));
        ASSERT_TRUE(WaitForScene(MiniOpening::kSceneName));
    }

    // The lawn race.
    GrassScene& Race() { return *GrassScene::Instance(); }
    GrassCharacter& Player() { return *Race().listCharacter[0]; }
    GrassCharacter& Opponent() { return *Race().listCharacter[1]; }
    GrassTile& TileAt(int x, int y) { return *Race().Tile({x, y}); }
    /// A finger tap on the tile where it is drawn.
    void TapTile(int x, int y) {
        child.PressAt(TileAt(x, y).Owner().Position().XY());
        child.Release();
    }
    /// Runs the race until its countdown has ended and both mowers play.
    void ToRaceStart() {
        ASSERT_TRUE(child.WaitUntil([this] { return Player()._isPlaying; }));
    }
    /// Keeps the opponent from moving (its search needs a target): its routine then only waits.
    void HoldOpponent() { Opponent()._isPlaying = false; }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

/// The same, drawn offscreen at 1280 x 720 (skipped without a display).
class PlaygroundRenderTest : public PlaygroundTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::RenderSystem* render_ = nullptr;
};

}  // namespace lumeko::testing
