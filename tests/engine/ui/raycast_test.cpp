/*
 * Asks which UI element lies under a point and checks the rules that decide it: sibling order,
 * canvas sorting order, raycast flags, groups, masks and the presence of an event system. Boxes
 * overlap on purpose, so a wrong rule returns another box instead of nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;

class Raycast : public lumeko::testing::UiFixture {
protected:
    // Takes a canvas position and converts it to the screen position the raycast expects.
    engine::Object* Hit(Vec2 canvasPos) { return engine::UiRaycast(*engine_, At(canvasPos)); }
};

TEST_F(Raycast, LastSiblingWinsAndAChildIsAboveItsParent) {
    auto& first = Box("first", {0, 0}, {100, 100});
    auto& second = Box("second", {50, 0}, {100, 100});
    // Covers x -50 to -30, inside the first box and clear of the second, so only the parent
    // competes with it.
    auto& child = Box("child", {-40, 0}, {20, 20}, &first.Owner());
    EXPECT_EQ(Hit({75, 0}), &second.Owner());    // only the second
    EXPECT_EQ(Hit({25, 0}), &second.Owner());    // both: the later sibling
    EXPECT_EQ(Hit({-25, 0}), &first.Owner());    // only the first
    EXPECT_EQ(Hit({-40, 0}), &child.Owner());
    // Moves the second box behind the first. The shared strip from x 0 to 50 now belongs to the
    // first.
    second.Owner().SetAsFirstSibling();
    EXPECT_EQ(Hit({25, 0}), &first.Owner());
    EXPECT_EQ(Hit({300, 0}), nullptr);
}

TEST_F(Raycast, HigherSortingOrderCanvasWinsWhateverTheHierarchy) {
    auto& low = Box("low", {0, 0}, {100, 100});
    engine::Canvas& top = engine::CreateCanvas(*engine_, "Top", 5);
    auto& high = Box("high", {0, 0}, {100, 100}, &top.Owner());
    // The lower canvas comes later in the hierarchy, but sorting order decides.
    engine::Canvas& later = engine::CreateCanvas(*engine_, "Later", 1);
    Box("later", {0, 0}, {100, 100}, &later.Owner());
    EXPECT_EQ(Hit({0, 0}), &high.Owner());
    // Each change drops the current winner below the rest: first the canvas of order 1 takes over,
    // then the fixture's own.
    top.SetSortingOrder(-1);
    EXPECT_EQ(Hit({0, 0})->Name(), "later");
    later.SetSortingOrder(-2);
    EXPECT_EQ(Hit({0, 0}), &low.Owner());
}

TEST_F(Raycast, RaycastTargetOffIsTransparent) {
    auto& below = Box("below", {0, 0}, {100, 100});
    auto& above = Box("above", {0, 0}, {100, 100});
    // The upper box covers the lower one completely, so only this flag can let the hit through.
    above.SetRaycastTarget(false);
    EXPECT_EQ(Hit({0, 0}), &below.Owner());
    below.SetRaycastTarget(false);
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(Raycast, CanvasGroupsMasksAndInactiveObjectsDoNotTakeHits) {
    auto& below = Box("below", {0, 0}, {400, 400});
    auto& blocked = Box("blocked", {0, 0}, {100, 100});
    auto& group = blocked.Owner().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({0, 0}), &below.Owner());
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(Hit({0, 0}), &blocked.Owner());
    blocked.Owner().SetActive(false);
    EXPECT_EQ(Hit({0, 0}), &below.Owner());

    // A child outside its masked parent is not hit where the mask hides it.
    auto& masked = Box("masked", {100, 100}, {50, 50});
    masked.Owner().AddComponent<engine::RectMask>();
    auto& poking = Box("poking", {40, 0}, {60, 20}, &masked.Owner());
    // The mask ends at x 125 and the child spans 110 to 170. At 120 both contain the point; at 160
    // only the child does, so the hit falls to the large box behind.
    EXPECT_EQ(Hit({120, 100}), &poking.Owner());
    EXPECT_EQ(Hit({160, 100}), &below.Owner());
}

TEST_F(Raycast, NoEventSystemMeansNothingIsHit) {
    auto& box = Box("box", {0, 0}, {100, 100});
    EXPECT_EQ(Hit({0, 0}), &box.Owner());
    events_->SetEnabled(false);
    EXPECT_EQ(Hit({0, 0}), nullptr);
    engine_->Destroy(&events_->Owner());
    // Lets the destruction take effect before the current event system is looked up.
    engine_.Step();
    EXPECT_EQ(engine::UiEventSystem::Current(*engine_), nullptr);
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(Raycast, IsPointerOverElementFollowsThePointer) {
    Box("box", {0, 0}, {100, 100});
    events_->Pointer(3, At({0, 0}), false);
    EXPECT_TRUE(events_->IsPointerOverElement(3));
    // Pointers are tracked by id, and 4 has never been reported.
    EXPECT_FALSE(events_->IsPointerOverElement(4));
    events_->Pointer(3, At({200, 0}), false);
    EXPECT_FALSE(events_->IsPointerOverElement(3));
}

TEST_F(Raycast, ScaledScreenStillHitsTheSameElement) {
    // A camera canvas facing a camera whose view shows 12.8 x 7.2 world units.
    auto& camera = engine_->CreateObject("camera").AddComponent<engine::Camera>();
    engine::Canvas& world = engine::CreateCanvas(*engine_, "World", 0);
    world.SetMode(engine::CanvasMode::ScreenCamera);
    world.SetCamera(&camera);
    // Puts the fixture's canvas behind the new one, so the hits below are decided by the camera
    // canvas.
    canvas_->SetSortingOrder(-10);
    auto& box = Box("box", {-320, 0}, {100, 100}, &world.Owner());
    // Lays the canvas out in front of the camera before any point is tested against it.
    world.ForceUpdate();
    EXPECT_EQ(Hit({-320, 0}), &box.Owner());
    EXPECT_EQ(Hit({-200, 0}), nullptr);
    // Its world rectangle: 100 canvas units are one world unit at 1280 x 720.
    const engine::Rect r = box.Rect()->WorldRect();
    EXPECT_NEAR(r.width, 1.0f, 1e-4);
    // The box sits at -320 canvas units, and at 100 units to one world unit that is -3.2.
    EXPECT_NEAR(r.Center().x, -3.2f, 1e-4);
}

}  // namespace
