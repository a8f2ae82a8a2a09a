#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/rooms/kitchen/table_cloth.h"
#include "game/rooms/kitchen/table_dish.h"
#include "game/rooms/kitchen/table_scene.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

/// How a child plays the table by touch, for its own tests and for the whole kitchen; finds the
/// scene through the controller's Instance().
class TableGestures {
public:
    using State = TableScene::State;

    explicit TableGestures(ChildPlayer& player) : child(player) {}

    TableScene* Scene() { return TableScene::Instance(); }
    TableCloth& Towel() { return *Scene()->cloth; }
    Tray& TheTray() { return *Scene()->tray; }
    TableObject& Dish(size_t i) {
        return *Scene()->listTransformTableObject.at(i)->GetComponent<TableObject>();
    }

    /// Presses the dish and carries it to `to`, held there; the caller releases.
    bool CarryTo(TableObject& dish, engine::Vec2 to) {
        if (!child.Press(dish.Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - dish.Owner().Position().XY();
        const bool moved = child.MoveTo(to + grab);
        child.HoldSteps();
        return moved;
    }
    /// Drops the first dish still on the table onto the tray, by touch, and lets it land.
    bool PlaceNext() {
        TableObject& dish = Dish(0);
        if (!child.WaitForInput(dish.Owner()) || !CarryTo(dish, Tray::kShown.XY()))
            return false;
        child.Release();
        child.Engine().StepSeconds(0.2);
        return dish.Owner().Parent() == &TheTray().Owner();
    }
    void PlaceAll() {
        while (!Scene()->listTransformTableObject.empty())
            ASSERT_TRUE(PlaceNext()) << Scene()->listTransformTableObject.size() << " dishes left";
    }
    /// Points covering the table in rows, for the held towel.
    static std::vector<engine::Vec2> Raster(float top = 2.0f, float bottom = -2.6f) {
        std::vector<engine::Vec2> path;
        bool right = true;
        for (float y = top; y >= bottom; y -= 0.8f, right = !right) {
            path.push_back({right ? -5.3f : 2.3f, y});
            path.push_back({right ? 2.3f : -5.3f, y});
        }
        return path;
    }
    /// Drags the towel over `path` (world points for the towel's centre) until the path ends or
    /// the towel lets go of the finger; then lifts.
    void Wipe(const std::vector<engine::Vec2>& path, float step = 0.25f) {
        ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
        ASSERT_TRUE(child.Press(Towel().Owner()));
        const engine::Vec2 grab = child.Pointer() - Towel().Owner().Position().XY();
        for (const engine::Vec2& point : path)
            if (!child.Holding() || !child.MoveTo(point + grab, step))
                break;
        child.HoldSteps();
        child.Release();
    }
    /// The two squeezes of the wash, by taps (each press switches the towel off at once, so the
    /// tap's own report of the release is not asked for).
    void SqueezeTwice() {
        for (int i = 0; i < TableCloth::kSqueezes; ++i) {
            ASSERT_TRUE(child.WaitForInput(Towel().Owner())) << "squeeze " << i;
            const int before = Towel()._countWash;
            child.Tap(Towel().Owner());
            ASSERT_TRUE(child.WaitUntil([this, before] { return Towel()._countWash == before + 1; }))
                << "squeeze " << i;
        }
    }
    /// The whole table by touch, from the dishes to the finish.
    void PlayAll() {
        ASSERT_NO_FATAL_FAILURE(PlaceAll());
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth1; }));
        ASSERT_TRUE(child.WaitUntil([this] { return Towel().Owner().Parent() == nullptr; }));
        ASSERT_NO_FATAL_FAILURE(Wipe(Raster()));
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Wash; }));
        ASSERT_NO_FATAL_FAILURE(SqueezeTwice());
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth2; }));
        for (int tries = 0; tries < 3 && !Scene()->_isStainClear; ++tries)
            ASSERT_NO_FATAL_FAILURE(Wipe(Raster()));
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() == nullptr || Scene()->state == State::Finish; }));
    }

    ChildPlayer& child;
};

}  // namespace lumeko::testing
