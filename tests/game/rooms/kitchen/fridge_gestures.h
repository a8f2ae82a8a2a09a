#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/fridge_stickerbar.h"
#include "game/rooms/kitchen/fridge_food_guide.h"
#include "game/rooms/kitchen/fridge_rotten.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/fridge_shelf.h"
#include "game/rooms/kitchen/fridge_wipe.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

/// How a child plays the fridge by touch, for its own tests and for the whole kitchen; finds the
/// scene through the controller's Instance(). Every step can be played by touch.
class FridgeGestures {
public:
    using State = FridgeScene::State;

    explicit FridgeGestures(ChildPlayer& player) : child(player) {}

    FridgeScene* Scene() { return FridgeScene::Instance(); }
    State Now() { return Scene()->_state; }
    bool WaitFor(State state) {
        return child.WaitUntil([this, state] { return Scene() != nullptr && Now() == state; });
    }
    FridgeBin& Bin() { return *Scene()->transformTrashBin->GetComponent<FridgeBin>(); }
    FridgeStickerbar& Tray() { return *Scene()->stickerbar; }
    std::vector<FridgeStain*> Stains() {
        std::vector<FridgeStain*> stains;
        for (int i = 0;; ++i) {
            engine::Object* object = child.Engine()->Find("stain_" + std::to_string(i));
            if (object == nullptr)
                return stains;
            stains.push_back(object->GetComponent<FridgeStain>());
        }
    }
    // Step 0: carries a rotten food onto the bin and lets go (it may still be on its way in).
    bool Throw(FridgeObject& food) {
        return child.WaitForInput(food.Owner()) && child.DragOnto(food.Owner(), *Scene()->transformTrashBin);
    }
    bool ThrowAll() {
        for (const auto& food : std::vector(Scene()->listRottenFood))
            if (!food || !Throw(*food))
                return false;
        return WaitFor(State::Cleanser);
    }
    // Step 1.
    bool PumpCleanser() {
        engine::Object& bottle = Scene()->cleanser->Owner();
        // Tapped once it has slid in and stands still.
        return child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }) && child.Tap(bottle) &&
               WaitFor(State::Stain);
    }
    // Step 2: holds the cloth still on one stain after another, each long enough for two wipes,
    // until `count` stains are finished (the cloth may finish one it passes over).
    bool WipeStains(int count = 99) {
        FridgeCloth& cloth = *Scene()->cloth;
        if (Stains().empty())
            return true;  // the step ends by itself
        if (!child.Press(cloth.Owner()))
            return false;
        auto enough = [&] { return cloth._countDone >= count || Now() != State::Stain || !child.Holding(); };
        for (FridgeStain* stain : Stains()) {
            const engine::Vec2 to = stain->Owner().Position().XY();
            while (!enough() && !stain->IsDone()) {
                const engine::Vec2 d = to - child.Pointer();
                const float length = std::hypot(d.x, d.y);
                if (length > 0.3f)
                    child.MoveBy(d * (0.3f / length));
                else if (length > 0)
                    child.MoveTo(to);
                else
                    child.Hold(1);
            }
        }
        if (child.PointerDown())
            child.Release();
        return true;
    }
    // Step 3: turns a rack by its centre, from where it hangs to where it lies when level.
    bool Level(FridgeShelf& rack) {
        if (!child.Press(rack.Owner()))
            return false;
        const engine::Vec3 pivot = rack.transformPivot->Position();
        const engine::Vec3 local = rack.Owner().LocalPosition();
        const float length = std::hypot(local.x, local.y);
        const float along = std::atan2(local.y, local.x);
        const float start = FridgeShelf::Tilt(rack.Owner()) * 3.14159265f / 180;
        std::vector<engine::Vec2> path;
        for (int i = 1; i <= 12; ++i) {
            const float a = start * (1 - static_cast<float>(i) / 12) + along;
            path.push_back({pivot.x + length * std::cos(a), pivot.y + length * std::sin(a)});
        }
        child.MoveAlong(path, 0.08f);  // stops once the rack snaps and drops the press
        if (child.PointerDown())
            child.Release();
        return rack.IsLevel();
    }
    bool LevelAll() {
        for (const auto& rack : std::vector(Scene()->listShelf))
            if (!rack || !child.WaitForInput(rack->Owner()) || !Level(*rack))
                return false;
        return WaitFor(State::StockFood);
    }
    // Step 4: the guide a food of `kind` goes to now; none when every one is full.
    FridgeFoodGuide* GuideFor(int kind) {
        for (const auto& guide : Scene()->listFoodGuide)
            if (guide && guide->Takes(kind))
                return guide.Get();
        // Too few guides authored: any guide takes what no guide has room for.
        return Scene()->listFoodGuide.empty() ? nullptr : Scene()->listFoodGuide.front().Get();
    }
    /// A copy well inside the tray's window with its input on (of `kind`, unless -1).
    FridgeFood* ReachableFood(int kind = -1) {
        float top = 0, bottom = 0;
        Tray().WindowLine(0, top);
        Tray().WindowLine(1, bottom);
        for (int i = 0; i < Tray().Count(); ++i) {
            FridgeFood* food = Tray().Food(i);
            if (food == nullptr || !ChildPlayer::CanTouch(food->Owner()) ||
                (kind >= 0 && food->index != kind))
                continue;
            // In from the edge, and not just wrapped round (its touch box follows at the next physics step).
            const engine::Vec2 at = food->Owner().Position().XY();
            const engine::Vec2 grab = ChildPlayer::GrabPoint(food->Owner());
            if (at.y < top - 0.9f && at.y > bottom + 0.9f && at.x < 6 && std::fabs(grab.y - at.y) < 0.1f)
                return food;
        }
        return nullptr;
    }
    /// Pulls the food out sideways and drops it at `to`.
    bool DropFood(FridgeFood& food, engine::Vec2 to) {
        // Pressed where it is this frame: the column may wrap it away while a wait runs.
        if (!child.PressAt(ChildPlayer::GrabPoint(food.Owner())) || !food.isPressed)
            return false;
        const bool moved = child.MoveBy({-1.0f, 0}) && child.MoveTo(to, 0.25f);
        child.HoldSteps();
        child.Release();
        return moved;
    }
    static engine::Vec2 DropPoint(const FridgeFoodGuide& guide) {
        return guide.Owner().Position().XY() + engine::Vec2{0, guide.offsetY};
    }
    /// One food from the tray onto a guide that takes it; false when nothing could be tried.
    /// A press the tray drops (it settles its last items with the input off) just goes again.
    bool StockOne() {
        FridgeFood* food = nullptr;
        auto stocking = [this] {
            return Scene() != nullptr && Now() == State::StockFood && !Tray().HandedOver();
        };
        if (!child.WaitUntil([&] { return !stocking() || (food = ReachableFood()) != nullptr; })) {
            ADD_FAILURE() << "no food of the tray within reach; " << Scene()->listFoodSet.size()
                          << " stocked";
            return false;
        }
        if (!stocking())
            return true;
        FridgeFoodGuide* guide = GuideFor(food->index);
        if (guide == nullptr) {
            ADD_FAILURE() << "no guide has room for kind " << food->index;
            return false;
        }
        DropFood(*food, DropPoint(*guide));
        return true;
    }
    bool StockAll() {
        for (int tries = 0;
             tries < 60 && Scene() != nullptr && Now() == State::StockFood && !Tray().HandedOver(); ++tries)
            if (!StockOne())
                return false;
        return Scene() == nullptr || WaitFor(State::Finish);
    }
    bool PlayToFinish() {
        return ThrowAll() && PumpCleanser() && WipeStains() && WaitFor(State::Shelf) && LevelAll() &&
               StockAll();
    }

protected:
    ChildPlayer& child;
};

}  // namespace lumeko::testing
