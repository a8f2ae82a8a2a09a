/*
 * Plays the tidying by turning its steps into finger gestures, reading the live scene objects only
 * to learn where to press and when a step has ended. The toy box path looks an object up by place
 * and drags it to the box its kind asks for. The shelf path takes the next object from the basket,
 * carries it to a free spot, waits until it is placed and, for the duck and the torn book, works
 * the popup's tool before going on. Helpers that return a value answer null or false when the
 * scene or gesture fails, while the void ones assert and so leave only their own function.
 */
#include "tests/game/rooms/playroom/tidy_play.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "game/core/interactive_object.h"
#include "game/core/paint_mask.h"
#include "game/core/sketch_book_object.h"
#include "game/house/room_hub.h"
#include "game/rooms/playroom/box_bin.h"
#include "game/rooms/playroom/box_object.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"
#include "game/rooms/playroom/shelf_popup_tools.h"

namespace lumeko::testing::tidy_play {

using engine::Vec2;

// Matches the object's own number, not its position in the list, so the answer stays right when
// the list shrinks or is reordered. Empty entries are skipped.
BoxObject* FloorObject(int place) {
    BoxScene* scene = BoxScene::Instance();
    if (scene == nullptr)
        return nullptr;
    for (const auto& object : scene->listObject)
        if (object && object->index == place)
            return object.Get();
    return nullptr;
}

bool DropInBox(ChildPlayer& child, BoxObject& object, int box) {
    BoxScene* scene = BoxScene::Instance();
    // The cast makes one comparison cover both ends of the range: -1 turns into a huge unsigned
    // number and is refused just like a box past the end.
    if (scene == nullptr || static_cast<size_t>(box) >= scene->listBin.size())
        return false;
    return child.DragOnto(object.Owner(), scene->listBin[static_cast<size_t>(box)]->Owner());
}

void PutAway(ChildPlayer& child, const std::vector<int>& places) {
    // The objects are numbered when the scene starts.
    ASSERT_TRUE(
        child.WaitUntil([] { return BoxScene::Instance() != nullptr && BoxScene::Instance()->nStep >= 1; }));
    for (const int place : places) {
        // Looked up right before its own drag, so a place listed twice stops here the second time,
        // once a box has taken the object.
        BoxObject* object = FloorObject(place);
        ASSERT_NE(object, nullptr) << "place " << place << " is still on the floor";
        ASSERT_TRUE(DropInBox(child, *object, object->isToy ? 0 : 1)) << "place " << place;
        child.Hold(1);
    }
}

// Spots are tried in list order, and an enabled collider is what marks one as free. The position
// is read at the moment of the call, so ask again after each placed object.
Vec2 FreeSpot() {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    if (scene != nullptr)
        for (const auto& spot : scene->listSpot)
            if (auto* area = spot ? spot->GetComponent<engine::Collider2D>() : nullptr;
                area && area->Enabled())
                return spot->Position().XY();
    // No scene or no free spot gives the origin.
    return {};
}

KidsShelfObject* HandOutTo(ChildPlayer& child, Vec2 to) {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    if (scene == nullptr || scene->GetBin() == nullptr)
        return nullptr;
    KidsShelfBin& bin = *scene->GetBin();
    // Noted before the press, so that the same object can be asked afterwards whether the finger
    // really took hold of it.
    KidsShelfObject* first = bin._listObj.empty() ? nullptr : bin._listObj.front().Get();
    // The press has to come first in this condition, since isPressed says something about this
    // gesture only once the finger is down.
    if (!child.Press(bin.Owner()) || first == nullptr || !first->isPressed)
        return nullptr;
    if (!child.MoveTo(to))
        return nullptr;
    child.HoldSteps();
    child.Release();
    // Letting go is not yet being placed: callers wait for isDone on the object returned here.
    return first;
}

void Sweep(ChildPlayer& child, const engine::Object& tool, Vec2 offsetPixels, Vec2 centre, Vec2 size,
           float rowStep, bool columns) {
    ASSERT_TRUE(child.Press(tool));
    // The tool follows the finger at the distance it was grabbed; the paint leaves its offset.
    const Vec2 paintFromPointer = tool.Position().XY() - child.Pointer() + offsetPixels / 100.0f;
    // The corners are where the paint has to pass. The finger's own targets are these points less
    // paintFromPointer, since the painted point and the finger are apart.
    const Vec2 low = centre - size * 0.5f, high = centre + size * 0.5f;
    const float across = columns ? size.x : size.y;
    // One line more than the steps that fit, so the far edge is covered too. A height of 4.2 with
    // steps of 0.6 gives 7 + 1 = 8 rows, the last on the edge; a width of 1.4 with steps of 0.3
    // gives 5 + 1 = 6 columns, the last 0.1 beyond it.
    const int rows = static_cast<int>(std::ceil(across / rowStep)) + 1;
    for (int r = 0; r < rows; ++r) {
        const float at = (columns ? low.x : low.y) + rowStep * static_cast<float>(r);
        // Even lines run forward and odd ones back, so each line starts at the side where the one
        // before ended and the finger never crosses the surface in between.
        const bool forward = r % 2 == 0;
        const Vec2 a = columns ? Vec2{at, forward ? low.y : high.y} : Vec2{forward ? low.x : high.x, at};
        const Vec2 b = columns ? Vec2{at, forward ? high.y : low.y} : Vec2{forward ? high.x : low.x, at};
        // A move that cannot be played ends the strokes without failing the test; whether the
        // sweep succeeded is decided by the wait below.
        if (!child.MoveTo(a - paintFromPointer) || !child.MoveTo(b - paintFromPointer))
            break;
    }
    // A clear surface lets go of the finger at its next check.
    ASSERT_TRUE(child.WaitUntil([&child] { return !child.Holding(); })) << "the tool let go";
    child.Release();
}

void Repair(ChildPlayer& child) {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(child.WaitUntil([scene] {
        return (scene->popupDuck && scene->popupDuck->IsOpen()) ||
               (scene->popupBook && scene->popupBook->IsOpen());
    }));
    // Decided once, while the popup is open, because the same answer picks the tool, the area and
    // the popup whose closing is awaited.
    const bool duck = scene->popupDuck->IsOpen();
    if (duck) {
        const engine::Object& picture = scene->spray->duck->Owner();
        ASSERT_NO_FATAL_FAILURE(Sweep(child, scene->spray->Owner(), scene->spray->offset,
                                      picture.Position().XY(), {4.4f, 4.2f}, 0.6f, false));
    } else {
        SketchBookObject& sketch = *scene->glue->sketch;
        // The tall, narrow tear area is swept in columns, which takes 6 long strokes; the duck's
        // nearly square one is swept in rows.
        ASSERT_NO_FATAL_FAILURE(Sweep(child, scene->glue->Owner(), scene->glue->offset, sketch.sketchLocalPos,
                                      {1.4f, 3.6f}, 0.3f, true));
    }
    // The cast to the base gives both branches one type, which the conditional needs because the
    // two popups are of different classes.
    KidsShelfPopup* popup =
        duck ? static_cast<KidsShelfPopup*>(scene->popupDuck.Get()) : scene->popupBook.Get();
    ASSERT_TRUE(child.WaitUntil([popup] { return !popup->IsOpen(); })) << "the popup closes by itself";
}

void PlaceAll(ChildPlayer& child) {
    // The baskets are filled once the screen has opened.
    ASSERT_TRUE(child.WaitUntil(
        [] { return KidsShelfScene::Instance() != nullptr && KidsShelfScene::Instance()->nStep >= 1; }));
    KidsShelfScene* scene = KidsShelfScene::Instance();
    ASSERT_NE(scene->GetBin(), nullptr);
    // Each pass waits for isDone before the next FreeSpot, so no spot is chosen while an object is
    // still on its way. The basket itself ends the loop, whatever number of objects it held.
    while (!scene->GetBin()->IsDone()) {
        KidsShelfObject* object = HandOutTo(child, FreeSpot());
        ASSERT_NE(object, nullptr) << "the basket handed an object out";
        ASSERT_TRUE(child.WaitUntil([object] { return object->isDone; })) << "place " << object->index;
        // The wrapper is needed to stop the loop: a fatal failure inside Repair returns from
        // Repair alone.
        if (object->index == KidsShelfScene::kDuckPlace || object->index == KidsShelfScene::kTornBookPlace)
            ASSERT_NO_FATAL_FAILURE(Repair(child));
    }
}

void TapBoxButton(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([&child] { return child.Engine()->FindFirst<RoomHub>() != nullptr; }));
    RoomHub* hub = child.Engine()->FindFirst<RoomHub>();
    ASSERT_FALSE(hub->buttons.empty());
    InteractiveObject* first = hub->buttons.front().Get();
    ASSERT_NE(first, nullptr);
    // Checked before the tap, so a changed button order fails here with its reason and not later
    // as a wait for the wrong scene.
    ASSERT_EQ(first->sceneName, BoxScene::kSceneName) << "the playroom hub's first button opens the toy box";
    ASSERT_TRUE(child.Tap(first->Owner()));
}

}  // namespace lumeko::testing::tidy_play
