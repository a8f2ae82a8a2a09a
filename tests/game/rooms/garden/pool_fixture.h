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
        ASSERT_NE(Scene(), nullptr);
        WaitForStep(PoolScene::kNet);
    }
    PoolScene* Scene() { return PoolScene::Instance(); }
    PoolCloth& Net() { return *Scene()->cloth; }
    PoolWaterHose& Hose() { return *Scene()->waterHose; }
    PoolStickerBar& Tray() { return *Scene()->stickerBar; }
    PoolTubePopup& Tube() { return *Tray().tubePopup; }
    PoolFountainPopup& Fountain() { return *Tray().fountainPopup; }
    engine::Object& Water() { return *Hose().water; }
    engine::Object& Place(int toy) { return *engine_->Find("place_" + std::to_string(toy)); }

    /// Until the scene is in `step`, that step's sequence is over and touch is free.
    void WaitForStep(int step) {
        ASSERT_TRUE(child.WaitUntil([this, step] {
            return Scene() != nullptr && Scene()->nStep == step && !Scene()->StepSequence().IsActive() &&
                   !Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
        })) << "step "
            << step;
    }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    /// Whether an effect of the key is playing.
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }

    /// The hoop's path over the dirt: two sweeps along the band, through every leaf.
    static std::vector<engine::Vec2> Sweeps() {
        const float left = pool_layout::kDirtAt.x - 3.8f, right = pool_layout::kDirtAt.x + 3.8f;
        return {{right, -1.3f}, {left, -1.3f}, {left, -1.78f}, {right, -1.78f}};
    }
    /// Presses the net and moves its hoop through `hoopPath`, then lets go.
    void Skim(const std::vector<engine::Vec2>& hoopPath) {
        ASSERT_TRUE(child.Press(Net().Owner()));
        const engine::Vec2 grab = child.Pointer() - Net().Owner().Position().XY();
        for (const engine::Vec2& point : hoopPath)
            if (!child.MoveTo(point + grab, 0.2f))
                break;
        if (child.PointerDown())
            child.Release();
    }
    /// The whole net step by touch.
    void SkimAll() {
        Skim(Sweeps());
        WaitForStep(PoolScene::kHose);
    }
    /// Holds the hose until the water is full and the toys' step is ready.
    void FillAll() {
        ASSERT_TRUE(child.Press(Hose().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return Hose().Full(); }));
        if (child.PointerDown())
            child.Release();
        WaitForStep(PoolScene::kToys);
    }

    /// A copy of `toy` (any toy when negative) inside the tray's window with room to spare.
    PoolSticker* VisibleCopy(int toy = -1) {
        float top = 0, bottom = 0;
        Tray().WindowLine(0, top);
        Tray().WindowLine(1, bottom);
        for (int i = 0; i < Tray().Count(); ++i) {
            PoolSticker* copy = Tray().Sticker(i);
            const float y = copy->Owner().Position().y;
            if ((toy < 0 || copy->index == toy) && copy->Owner().ActiveInHierarchy() && y < top - 0.6f &&
                y > bottom + 0.6f)
                return copy;
        }
        return nullptr;
    }
    /// Pulls `copy` out sideways and carries it onto its place, then lets go.
    void DropOnPlace(PoolSticker& copy) {
        ASSERT_TRUE(child.Press(copy.Owner()))
            << "toy " << copy.index << " at " << copy.Owner().Position().x << "," << copy.Owner().Position().y
            << " offset " << Tray().offset << " scale " << copy.Owner().LocalScale().x;
        ASSERT_TRUE(child.MoveBy({-1.0f, 0})) << "toy " << copy.index << " at " << copy.Owner().Position().y
                                              << " offset " << Tray().offset << " moving " << copy.IsMoving();
        ASSERT_TRUE(child.MoveTo(Place(copy.index).Position().XY(), 0.25f));
        child.HoldSteps();
        child.Release();
    }
    /// Four pushes of the pump's handle down to its floor.
    void PumpUp() {
        PoolPumpHandle& handle = *Tube().handle;
        for (int stroke = 0; stroke < PoolTubePopup::kStrokes; ++stroke) {
            ASSERT_TRUE(child.WaitForInput(handle.Owner())) << "stroke " << stroke;
            ASSERT_TRUE(child.Press(handle.Owner()));
            child.MoveBy({0, -1.7f}, 0.15f);
            if (child.PointerDown())
                child.Release();
        }
    }
    /// Drags the fountain's hose down in presses of 3.4 until it is screwed on.
    void ScrewHose() {
        PoolPopupHose& hose = *Fountain().hose;
        for (int press = 0; press < 8 && !hose.Done(); ++press) {
            ASSERT_TRUE(child.WaitForInput(hose.Owner()));
            ASSERT_TRUE(child.Press(hose.Owner()));
            child.MoveBy({0, -3.4f}, 0.15f);
            if (child.PointerDown())
                child.Release();
        }
        ASSERT_TRUE(hose.Done());
    }
    /// Every toy into the pool, each popup played as it opens, until the praise step.
    void PlayToys() {
        for (int guard = 0; guard < 40 && Scene()->nStep == PoolScene::kToys && Tray().Count() > 0; ++guard) {
            PoolSticker* copy = nullptr;
            ASSERT_TRUE(child.WaitUntil([&] {
                copy = VisibleCopy();
                return copy != nullptr && ChildPlayer::CanTouch(copy->Owner()) &&
                       !Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
            }));
            const int toy = copy->index;
            DropOnPlace(*copy);
            if (toy == PoolStickerBar::kTubeToy) {
                PumpUp();
                ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isTubeDone; }));
            } else if (toy == PoolStickerBar::kFountainToy) {
                ScrewHose();
                ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isFountainDone; }));
            }
        }
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() == nullptr || Scene()->nStep == PoolScene::kPraise; }));
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
