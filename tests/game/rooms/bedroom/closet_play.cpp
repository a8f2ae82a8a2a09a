/*
 * Drives the ironing and closet scenes through a simulated finger, reading the controllers' state
 * to decide where to move and when to go on. PlayIron irons the cloths by index; PlayCloset dusts,
 * waits for step 2, hangs the items and waits for step 3 or the scene's end. The smaller gestures
 * can also be called alone, provided their scene is already up.
 */
#include "tests/game/rooms/bedroom/closet_play.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/core/closet_stickerbar.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_object.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/src/iron_layout.h"

namespace lumeko::testing::closet_play {
namespace {

/// A bar item counts as in the window within this height of the bar's middle.
constexpr float kInWindow = 1.6f;

// The controller is looked up on each call rather than kept, since a scene change replaces it;
// calling this with no such scene up dereferences null.
IronScene& Iron() {
    return *IronScene::Instance();
}
ClosetScene& Closet() {
    return *ClosetScene::Instance();
}
bool InputOn(const engine::Component& tool) {
    auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
    return input != nullptr && input->IsActiveAndEnabled();
}
/// Whether the item can be taken now from inside the bar's window.
bool Takeable(ClosetSticker* item) {
    // A null item is accepted and simply not takeable. The height test is strict: with the bar at
    // y 0, an item at 1.5 counts and one at 1.7 does not.
    const ClosetStickerbar& bar = *Closet().stickerbar;
    return item && item->Owner().ActiveInHierarchy() && InputOn(*item) &&
           std::fabs(item->Owner().Position().y - bar.Owner().Position().y) < kInWindow;
}

}  // namespace

bool IronRows(ChildPlayer& child, bool lift, float stepPerFrame) {
    IronObject& iron = *Iron().iron;
    if (!child.WaitForInput(iron.Owner()) || !child.Press(iron.Owner()))
        return false;
    // The finger rarely lands on the iron's origin, so this offset is added to every target. A
    // press at (1, 2) on an iron at (0.8, 1.5) gives (0.2, 0.5).
    const engine::Vec2 grab = child.Pointer() - iron.Owner().Position().XY();
    const engine::Vec3 c = iron_layout::kClothPlace;
    const engine::Vec2 half = iron_layout::kClothSize * 0.5f;
    bool right = true;
    // Rows run from the top edge to 0.3 below the bottom edge, 0.5 apart, switching direction each
    // time. For a cloth centred at y 0 with half height 1, they lie at 1, 0.5, 0, -0.5 and -1.
    for (float y = c.y + half.y; y >= c.y - half.y - 0.3f && child.Holding(); y -= 0.5f, right = !right) {
        const float x0 = right ? c.x - half.x : c.x + half.x, x1 = right ? c.x + half.x : c.x - half.x;
        // The pressing point lies just above the iron's origin.
        if (!child.MoveTo(engine::Vec2{x0, y - 0.12f} + grab, stepPerFrame) ||
            !child.MoveTo(engine::Vec2{x1, y - 0.12f} + grab, stepPerFrame))
            break;
    }
    // The iron can let go while the finger is still down, so this tests the pointer and not
    // Holding(); a finger left down would spoil the next press.
    if (lift && child.PointerDown())
        child.Release();
    return true;
}

void IronClothDone(ChildPlayer& child, int index) {
    // One pass may leave the cloth unfinished. Each try waits until the cloth is counted or the
    // iron takes touches again, which calls for another pass; after four tries the final wait
    // decides.
    for (int tries = 0; tries < 4 && Iron().countDone == index; ++tries) {
        ASSERT_TRUE(IronRows(child));
        child.WaitUntil([index] { return Iron().countDone > index || InputOn(*Iron().iron); });
    }
    ASSERT_TRUE(child.WaitUntil([index] { return Iron().countDone > index; }));
}

void PlayIron(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return IronScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());
    for (int i = 0; i < IronScene::kClothes; ++i)
        ASSERT_NO_FATAL_FAILURE(IronClothDone(child, i)) << "cloth " << i;
}

void DustAll(ChildPlayer& child) {
    ClosetDuster& duster = *Closet().duster;
    ASSERT_TRUE(child.WaitForInput(duster.Owner()));
    ASSERT_TRUE(child.Press(duster.Owner()));
    const engine::Vec2 grab = child.Pointer() - duster.Owner().Position().XY();
    // The duster's touch box rises from its origin: put its middle on the patch.
    const engine::Vec2 middle{0, 1.2f};
    // One press serves all patches: the duster moves on only when the current patch has had all
    // its dust-offs and is removable. If the duster is no longer held, the loop ends without a
    // failure, so PlayCloset checks the step afterwards.
    for (const auto& dust : Closet().listDust) {
        ASSERT_TRUE(child.MoveTo(dust->Owner().Position().XY() - middle + grab, 0.3f));
        ASSERT_TRUE(
            child.WaitUntil([&] { return dust->nCount == ClosetDust::kDustOffs && dust->_isRemovable; }));
        if (!child.Holding())
            break;
    }
    if (child.PointerDown())
        child.Release();
}

ClosetSticker* InView(ChildPlayer& child, int index) {
    ClosetSticker* found = nullptr;
    ClosetStickerbar& bar = *Closet().stickerbar;
    // The bar is searched again on each poll until a match is takeable. If several match at once,
    // the last in bar order wins; a timeout leaves null.
    child.WaitUntil([&] {
        for (int i = 0; i < bar.Count(); ++i)
            if (ClosetSticker* item = bar.Sticker(i); Takeable(item) && item->index == index)
                found = item;
        return found != nullptr;
    });
    return found;
}

ClosetHanger* FreePlace(int index) {
    // Looks once without waiting and returns the first match in list order, so the answer holds
    // only until another item is placed.
    for (const auto& place : Closet().listHanger)
        if (place->IsPutAble(index))
            return place.Get();
    return nullptr;
}

bool DropOn(ChildPlayer& child, int index, ClosetHanger& place) {
    ClosetSticker* item = InView(child, index);
    return item != nullptr && child.DragOnto(item->Owner(), *place.trPut);
}

void HangAll(ChildPlayer& child) {
    // The places take items once the bar is in.
    ASSERT_TRUE(child.WaitUntil([] { return Closet().listHanger.back()->_collider->Enabled(); }));
    for (int placed = 0; placed < ClosetScene::kTrayEntries && !Closet().stickerbar->HandedOver(); ++placed) {
        ClosetSticker* next = nullptr;
        // An item is chosen only if it is takeable and its kind has a free place now. The bar
        // handing over also ends the wait, leaving next null, which stops the loop without a
        // failure.
        ASSERT_TRUE(child.WaitUntil([&] {
            ClosetStickerbar& bar = *Closet().stickerbar;
            for (int i = 0; i < bar.Count() && !next; ++i)
                if (ClosetSticker* item = bar.Sticker(i); Takeable(item) && FreePlace(item->index))
                    next = item;
            return next != nullptr || bar.HandedOver();
        })) << placed
            << " placed";
        if (!next)
            break;
        ClosetHanger* place = FreePlace(next->index);
        // Taken before the drag so the wait below can see the item leave the bar: from 5 it waits
        // for 4 or fewer. Otherwise the next turn could pick the same item again.
        const int before = Closet().stickerbar->Count();
        ASSERT_TRUE(child.DragOnto(next->Owner(), *place->trPut)) << "kind " << next->index;
        ASSERT_TRUE(place->_isDone) << "kind " << next->index << " after " << placed << " placed";
        ASSERT_TRUE(child.WaitUntil([&] { return Closet().stickerbar->Count() < before; }));
    }
}

void PlayCloset(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return ClosetScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForTouch());
    ASSERT_NO_FATAL_FAILURE(DustAll(child));
    ASSERT_TRUE(child.WaitUntil([] { return Closet().nStep == 2; }));
    ASSERT_NO_FATAL_FAILURE(HangAll(child));
    // The scene may already be gone when this is polled, so Instance() is tested before Closet()
    // dereferences it; either outcome counts as finished.
    ASSERT_TRUE(child.WaitUntil([] { return !ClosetScene::Instance() || Closet().nStep == 3; }));
}

}  // namespace lumeko::testing::closet_play
