/*
 * Plays the pool activity's gestures through a ChildPlayer: skimming with the net, filling with
 * the hose, dropping toys and working the two popups. PlayAll chains them in the scene's own
 * order, and SkimAll and FillAll return only after waiting for the following step. The functions
 * keep no state; they read progress from the live scene each time.
 */
#include "tests/game/rooms/garden/pool_play.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/screen_effect/screen_effect_manager.h"
#include "game/rooms/garden/pool_cloth.h"
#include "game/rooms/garden/pool_layout.h"
#include "game/rooms/garden/pool_popups.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/pool_stickerbar.h"
#include "game/rooms/garden/pool_water_hose.h"

namespace lumeko::testing::pool_play {
namespace {

// Null while no pool scene exists. The accessors below dereference it unchecked, so they are only
// for use once the scene is up.
PoolScene* Scene() { return PoolScene::Instance(); }
PoolCloth& Net() { return *Scene()->cloth; }
PoolWaterHose& Hose() { return *Scene()->waterHose; }
PoolStickerBar& Tray() { return *Scene()->stickerBar; }
PoolTubePopup& Tube() { return *Tray().tubePopup; }
PoolFountainPopup& Fountain() { return *Tray().fountainPopup; }

}  // namespace

engine::Object& Place(ChildPlayer& child, int toy) { return *child.Engine()->Find("place_" + std::to_string(toy)); }

void WaitForStep(ChildPlayer& child, int step) {
    ASSERT_TRUE(child.WaitUntil([step] {
        // The step number alone is not enough: its sequence may still be running or touch may be
        // blocked, and a press would then come too early.
        return Scene() != nullptr && Scene()->nStep == step && !Scene()->StepSequence().IsActive() &&
               !Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
    })) << "step "
        << step;
}

std::vector<engine::Vec2> Sweeps() {
    const float left = pool_layout::kDirtAt.x - 3.8f, right = pool_layout::kDirtAt.x + 3.8f;
    return {{right, -1.3f}, {left, -1.3f}, {left, -1.78f}, {right, -1.78f}};
}

void Skim(ChildPlayer& child, const std::vector<engine::Vec2>& hoopPath) {
    ASSERT_TRUE(child.Press(Net().Owner()));
    // The press may land off the net's origin. Adding this offset to each target brings the origin
    // itself onto the path: grabbed 0.2 to the right, the pointer goes to x + 0.2.
    const engine::Vec2 grab = child.Pointer() - Net().Owner().Position().XY();
    for (const engine::Vec2& point : hoopPath)
        if (!child.MoveTo(point + grab, 0.2f))
            break;
    // The pointer can already be up here, since a tool that finishes may end the press itself.
    if (child.PointerDown())
        child.Release();
}

void SkimAll(ChildPlayer& child) {
    Skim(child, Sweeps());
    WaitForStep(child, PoolScene::kHose);
}

void FillAll(ChildPlayer& child) {
    ASSERT_TRUE(child.Press(Hose().Owner()));
    ASSERT_TRUE(child.WaitUntil([] { return Hose().Full(); }));
    if (child.PointerDown())
        child.Release();
    WaitForStep(child, PoolScene::kToys);
}

PoolSticker* VisibleCopy(int toy) {
    float top = 0, bottom = 0;
    Tray().WindowLine(0, top);
    Tray().WindowLine(1, bottom);
    for (int i = 0; i < Tray().Count(); ++i) {
        PoolSticker* copy = Tray().Sticker(i);
        const float y = copy->Owner().Position().y;
        // Copies near the window's edges are passed over: with lines at 2 and -2, only heights
        // strictly between -1.4 and 1.4 count.
        if ((toy < 0 || copy->index == toy) && copy->Owner().ActiveInHierarchy() && y < top - 0.6f &&
            y > bottom + 0.6f)
            return copy;
    }
    return nullptr;
}

void DropOnPlace(ChildPlayer& child, PoolSticker& copy) {
    ASSERT_TRUE(child.Press(copy.Owner()))
        << "toy " << copy.index << " at " << copy.Owner().Position().x << "," << copy.Owner().Position().y
        << " offset " << Tray().offset << " scale " << copy.Owner().LocalScale().x;
    ASSERT_TRUE(child.MoveBy({-1.0f, 0})) << "toy " << copy.index << " at " << copy.Owner().Position().y
                                          << " offset " << Tray().offset << " moving " << copy.IsMoving();
    ASSERT_TRUE(child.MoveTo(Place(child, copy.index).Position().XY(), 0.25f));
    child.HoldSteps();
    child.Release();
}

void PumpUp(ChildPlayer& child) {
    PoolPumpHandle& handle = *Tube().handle;
    for (int stroke = 0; stroke < PoolTubePopup::kStrokes; ++stroke) {
        ASSERT_TRUE(child.WaitForInput(handle.Owner())) << "stroke " << stroke;
        ASSERT_TRUE(child.Press(handle.Owner()));
        // The result is not asserted, because the handle lets go of the press once its stroke
        // counts.
        child.MoveBy({0, -1.7f}, 0.15f);
        if (child.PointerDown())
            child.Release();
    }
}

void ScrewHose(ChildPlayer& child) {
    PoolPopupHose& hose = *Fountain().hose;
    // The hose moves a fifth of the downward drag, so a press of 3.4 gives up to 0.68. The limit
    // of eight presses keeps a stuck hose from looping forever, and the check after the loop turns
    // it into a failure.
    for (int press = 0; press < 8 && !hose.Done(); ++press) {
        ASSERT_TRUE(child.WaitForInput(hose.Owner()));
        ASSERT_TRUE(child.Press(hose.Owner()));
        child.MoveBy({0, -3.4f}, 0.15f);
        if (child.PointerDown())
            child.Release();
    }
    ASSERT_TRUE(hose.Done());
}

void PlayToys(ChildPlayer& child) {
    // The guard bounds the loop if toys never leave the tray.
    for (int guard = 0; guard < 40 && Scene()->nStep == PoolScene::kToys && Tray().Count() > 0; ++guard) {
        PoolSticker* copy = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            copy = VisibleCopy();
            return copy != nullptr && ChildPlayer::CanTouch(copy->Owner()) &&
                   !Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
        }));
        // Noted before the drop, so that choosing the popup does not depend on the copy
        // afterwards.
        const int toy = copy->index;
        DropOnPlace(child, *copy);
        if (toy == PoolStickerBar::kTubeToy) {
            PumpUp(child);
            ASSERT_TRUE(child.WaitUntil([] { return Tray()._isTubeDone; }));
        } else if (toy == PoolStickerBar::kFountainToy) {
            ScrewHose(child);
            ASSERT_TRUE(child.WaitUntil([] { return Tray()._isFountainDone; }));
        }
    }
    // A missing scene passes too, as the activity may already have gone back to the hub.
    ASSERT_TRUE(
        child.WaitUntil([] { return Scene() == nullptr || Scene()->nStep == PoolScene::kPraise; }));
}

void PlayAll(ChildPlayer& child) {
    WaitForStep(child, PoolScene::kNet);
    ASSERT_NO_FATAL_FAILURE(SkimAll(child));
    ASSERT_NO_FATAL_FAILURE(FillAll(child));
    ASSERT_NO_FATAL_FAILURE(PlayToys(child));
}

}  // namespace lumeko::testing::pool_play
