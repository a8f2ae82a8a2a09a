#include "tests/game/rooms/garden/dog_play.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_in_tools.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"
#include "game/rooms/garden/src/dog_in_layout.h"

namespace lumeko::testing::dog_play {

using engine::Vec2;

namespace {

bool InputOn(const engine::Component& tool) {
    auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
    return input != nullptr && input->IsActiveAndEnabled();
}

// Moves the held duster until its head is at `head`, aiming again after each leg: the drag takes
// the tool along only from its first movement, and keeps the touch area on screen.
bool HeadTo(ChildPlayer& child, DogInDuster& duster, Vec2 head, const std::function<bool()>& done) {
    for (int leg = 0; leg < 4; ++leg) {
        if (done() || (duster.HeadPoint() - head).Length() < 0.05f)
            return true;
        // A step that ends drops the press on the way.
        if (!child.MoveTo(head + (child.Pointer() - duster.HeadPoint()), 0.2f))
            return done();
    }
    return true;
}

}  // namespace

void PullOnce(ChildPlayer& child, SpiderWeb& web) {
    DogInDuster& duster = *DogInScene::Instance()->duster;
    const Vec2 centre = web.Owner().Position().XY();
    if (!duster._webHit) {
        ASSERT_TRUE(HeadTo(child, duster, centre, [&] { return static_cast<bool>(duster._webHit); }));
        ASSERT_TRUE(child.WaitUntil([&] { return static_cast<bool>(duster._webHit) || !child.Holding(); }));
    }
    if (!duster._webHit)
        return;
    // Down from a web of the top row, right from one lower down: both stay on screen.
    SpiderWeb& held = *duster._webHit;
    const Vec2 rest = held.Owner().Position().XY();
    const Vec2 away = rest + (rest.y > 1 ? Vec2{0.4f, -2.4f} : Vec2{2.4f, 0});
    const int before = duster._removeCount;
    ASSERT_TRUE(HeadTo(child, duster, away, [&] { return duster._removeCount > before; }));
    ASSERT_TRUE(child.WaitUntil([&] { return duster._removeCount > before || !child.Holding(); }));
}

void PullAllWebs(ChildPlayer& child) {
    DogInScene* scene = DogInScene::Instance();
    ASSERT_NE(scene, nullptr);
    DogInDuster& duster = *scene->duster;
    ASSERT_TRUE(child.WaitForInput(duster.Owner()));
    ASSERT_TRUE(child.Press(duster.Owner()));
    child.Hold(15);  // the press scale settles before the head is aimed
    for (int pulls = 0; pulls < 40 && scene->nStep == 1 && child.Holding(); ++pulls) {
        SpiderWeb* next = duster._webHit.Get();
        for (const auto& web : scene->listWeb)
            if (next == nullptr && web && !web->IsGone())
                next = web.Get();
        if (next == nullptr)
            break;
        ASSERT_NO_FATAL_FAILURE(PullOnce(child, *next));
    }
    if (child.PointerDown())
        child.Release();
    ASSERT_TRUE(child.WaitUntil([scene] { return scene->nStep >= 2; }))
        << duster._removeCount << " stage events";
}

void WipeWall(ChildPlayer& child) {
    DogInScene* scene = DogInScene::Instance();
    ASSERT_NE(scene, nullptr);
    DogInCloth& towel = *scene->cloth;
    SketchBookObject& wall = *scene->wall;
    const Vec2 c = dog_in_layout::kWallCentre.XY(), half = dog_in_layout::kWallSize * 0.5f;
    for (int pass = 0; pass < 3 && !wall.IsClear(); ++pass) {
        ASSERT_TRUE(child.WaitForInput(towel.Owner()));
        ASSERT_TRUE(child.Press(towel.Owner()));
        const Vec2 grab = child.Pointer() - towel.Owner().Position().XY();
        bool right = true;
        for (float y = c.y + half.y; y >= c.y - half.y && child.Holding() && !wall.IsClear(); y -= 0.45f) {
            const float x0 = right ? c.x - half.x : c.x + half.x, x1 = right ? c.x + half.x : c.x - half.x;
            if (!child.MoveTo(Vec2{x0, y} + grab, 0.35f) || !child.MoveTo(Vec2{x1, y} + grab, 0.35f))
                break;
            right = !right;
        }
        if (child.PointerDown())
            child.Release();
    }
    ASSERT_TRUE(wall.IsClear()) << "rate " << wall.GetRate();
}

void HammerBothNails(ChildPlayer& child) {
    DogOutScene* scene = DogOutScene::Instance();
    ASSERT_NE(scene, nullptr);
    DogOutHammer& hammer = *scene->hammer;
    engine::Object& nail = *scene->popup->listNail[0];
    // The hammer takes touches from the start; it is in reach once the popup is open and it has slid in.
    ASSERT_TRUE(child.WaitUntil(
        [scene] { return scene->nStep > 1 || (scene->nStep == 1 && !scene->StepSequence().IsActive()); }));
    if (hammer.nHit == 0) {
        ASSERT_TRUE(child.WaitForInput(hammer.Owner()));
        ASSERT_TRUE(child.Press(hammer.Owner()));
        // The hammer leaves the finger when it touches the nail: the move ends there.
        child.MoveTo(nail.Position().XY() + (child.Pointer() - hammer.Owner().Position().XY()));
        if (child.PointerDown())
            child.Release();
        ASSERT_TRUE(child.WaitUntil([&] { return hammer.nHit >= 1; }));
    }
    for (int blows = 0; blows < 8 && scene->nStep == 1; ++blows) {
        ASSERT_TRUE(
            child.WaitUntil([&] { return scene->nStep != 1 || (InputOn(hammer) && hammer.StrikesOnTap()); }));
        if (scene->nStep != 1)
            break;
        const int before = hammer.nHit;
        // A strike drops the press at once, so the tap reports nothing held: the count tells.
        child.PressAt(ChildPlayer::GrabPoint(hammer.Owner()));
        child.Release();
        ASSERT_TRUE(child.WaitUntil([&] { return hammer.nHit > before; }));
    }
    ASSERT_TRUE(child.WaitUntil([scene] { return scene->nStep >= 2; }));
}

void FeedDog(ChildPlayer& child, int index) {
    DogOutScene* scene = DogOutScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_LT(static_cast<size_t>(index), scene->listSticker.size());
    DogOutSticker& food = *scene->listSticker[static_cast<size_t>(index)];
    // The food step's sequence ends once the bar has slid in.
    ASSERT_TRUE(child.WaitUntil(
        [&] { return scene->nStep == 2 && !scene->StepSequence().IsActive() && InputOn(food); }));
    ASSERT_TRUE(child.DragOnto(food.Owner(), scene->bowl->Owner()));
}

}  // namespace lumeko::testing::dog_play
