#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/living/sofa_cotton.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "game/rooms/living/sofa_needle.h"
#include "game/rooms/living/sofa_popup.h"
#include "game/rooms/living/sofa_roller.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/living/sofa_vacuum.h"
#include "tests/game/rooms/living/sofa_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The sofa scene loaded directly on a game device (tests/support/game_device.h); "living_contents" is a bare
/// stand-in unless the real hub is registered. The scene opens by its 1 s fade-in.
class SofaTest : public ::testing::Test {
protected:
    using State = SofaScene::State;

    /// withHub: the real room hubs instead of the stand-in.
    explicit SofaTest(bool withHub = false) : device_(engine_, "sofa"), child(engine_) {
        RegisterSofaScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(SofaScene::kHubScene))
            engine_->RegisterScene(SofaScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads "sofa" and runs until the screen has opened (AfterFade has run).
    void Open() {
        engine_.LoadNow(SofaScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    SofaScene* Scene() { return SofaScene::Instance(); }
    Vacuum& TheVacuum() { return *Scene()->vacuum; }
    DustMask& Dust() { return *TheVacuum().dustMask; }
    PopupSofa& Popup() { return *Scene()->popupSofa; }
    CottonBasket& Basket() { return *Popup().cottonBasket; }
    Needle& TheNeedle() { return *Popup().needle; }
    Roller& TheRoller() { return *Scene()->roller; }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    /// Whether a sound of that key is alive on the effect channel.
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }

    /// Every dust pixel erased at once (as if the whole seat had been vacuumed).
    void EraseAllDust() {
        SketchSurface* s = Dust().Surface();
        ASSERT_NE(s, nullptr);
        s->SetRestNow();
    }
    /// Runs the Vacuum step to its end through a cleared layer; returns when Cotton is set.
    void ReachCotton() {
        ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
        EraseAllDust();
        ASSERT_TRUE(child.Press(TheVacuum().Owner()));
        child.Release();
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Cotton; }));
    }
    void WaitForBasket() { sofa_play::WaitForBasket(child); }
    bool DropBall() { return sofa_play::DropBall(child); }
    void ReachNeedle() {
        ReachCotton();
        WaitForBasket();
        for (int i = 0; i < CottonBasket::kBallsToFill; ++i)
            ASSERT_TRUE(DropBall()) << "ball " << i;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Needle; }));
        ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return TheNeedle().isCheckingPass; }));
    }
    bool PassGuide() { return sofa_play::PassGuide(child); }
    void ReachRoller() {
        ReachNeedle();
        for (int k = 0; k < Needle::kGuides; ++k)
            ASSERT_TRUE(PassGuide()) << "guide " << k;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Roller; }));
        ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
    }

    void SweepVacuum() { sofa_play::SweepVacuum(child); }
    void RollAll() { sofa_play::RollAll(child); }
    void PlaySofa() { sofa_play::PlayAll(child); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
