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
    /// Until the popup has opened and the basket can be pressed.
    void WaitForBasket() {
        ASSERT_TRUE(child.WaitForInput(Basket().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    }
    /// Drops one ball into the hole: press the basket, carry the ball onto the hole, let go.
    bool DropBall() {
        if (!child.Press(Basket().Owner()))
            return false;
        const engine::Object& hole = *Popup().rendererSofa->Owner().Find("hole");
        const bool moved = child.MoveTo(hole.Position().XY());
        child.HoldSteps();
        child.Release();
        return moved;
    }
    void ReachNeedle() {
        ReachCotton();
        WaitForBasket();
        for (int i = 0; i < CottonBasket::kBallsToFill; ++i)
            ASSERT_TRUE(DropBall()) << "ball " << i;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Needle; }));
        ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return TheNeedle().isCheckingPass; }));
    }
    /// Pulls the needle straight down until the guide it waits for is passed.
    bool PassGuide() {
        const int before = TheNeedle()._nextGuide;
        if (!child.Press(TheNeedle().Owner()))
            return false;
        while (TheNeedle()._nextGuide == before && child.Holding())
            if (!child.MoveBy({0, -0.1f}, 0.05f) && TheNeedle()._nextGuide == before)
                break;
        child.Release();
        return TheNeedle()._nextGuide == before + 1;
    }
    void ReachRoller() {
        ReachNeedle();
        for (int k = 0; k < Needle::kGuides; ++k)
            ASSERT_TRUE(PassGuide()) << "guide " << k;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Roller; }));
        ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
    }

    /// Sweeps the nozzle row by row over the whole dust picture until the vacuum lets go.
    void SweepVacuum() {
        engine::Object& vacuum = TheVacuum().Owner();
        ASSERT_TRUE(child.Press(vacuum));
        const engine::Vec2 grab = child.Pointer() - vacuum.Position().XY();
        const engine::Vec2 nozzle = TheVacuum().offset / 100.0f;
        const SketchSurface& dust = *Dust().Surface();
        const engine::Vec2 low = Dust().SketchZeroPos() / 100.0f;
        const engine::Vec2 high =
            low + engine::Vec2{static_cast<float>(dust.Width()), static_cast<float>(dust.Height())} / 100.0f;
        bool leftToRight = true;
        for (float y = low.y + 0.1f; y < high.y + 0.2f && child.Holding(); y += 0.45f) {
            for (float x :
                 {leftToRight ? low.x - 0.1f : high.x + 0.1f, leftToRight ? high.x + 0.1f : low.x - 0.1f})
                if (!child.MoveTo(engine::Vec2{x, y} - nozzle + grab))
                    break;
            leftToRight = !leftToRight;
        }
        // The clear check runs once a second; keep scrubbing in place until it lets go.
        for (int i = 0; i < 200 && child.Holding(); ++i)
            child.MoveBy({i % 2 == 0 ? 0.2f : -0.2f, 0});
        child.Release();
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Cotton; }))
            << "dust left: " << Dust().DustCount() << " of " << dust.Width() * dust.Height();
    }

    /// Rolls over every feather still lying on the sofa.
    void RollAll() {
        ASSERT_TRUE(child.Press(TheRoller().Owner()));
        for (const auto& collider : TheRoller().listFeather) {
            engine::Object& feather = collider->Owner();
            if (feather.Parent() == &TheRoller().Owner() || !child.Holding())
                continue;
            const engine::Vec2 grab = child.Pointer() - TheRoller().Owner().Position().XY();
            const engine::Vec2 zone = TheRoller().inner->Owner().LocalPosition().XY();
            child.MoveTo(feather.Position().XY() - zone + grab);
            child.HoldSteps();
        }
        EXPECT_FALSE(child.Holding()) << "the last feather lets go of the finger";
        child.Release();
    }

    /// The whole activity once the sofa scene is up: vacuum, the eight cotton balls, the needle
    /// through every guide, the roller over the feathers.
    void PlaySofa() {
        ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
        SweepVacuum();
        WaitForBasket();
        for (int i = 0; i < CottonBasket::kBallsToFill; ++i)
            ASSERT_TRUE(DropBall()) << "ball " << i;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Needle; }));
        ASSERT_TRUE(child.WaitUntil(
            [this] { return TheNeedle().isCheckingPass && ChildPlayer::CanTouch(TheNeedle().Owner()); }));
        for (int k = 0; k < Needle::kGuides; ++k) {
            ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
            ASSERT_TRUE(PassGuide()) << "guide " << k;
        }
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Roller; }));
        ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
        RollAll();
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
