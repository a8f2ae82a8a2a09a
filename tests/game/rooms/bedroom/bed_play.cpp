#include "tests/game/rooms/bedroom/bed_play.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/bed_trash_tools.h"

namespace lumeko::testing::bed_play {

void TapBedButton(ChildPlayer& child) {
    RoomHub* hub = child.Engine()->FindFirst<RoomHub>();
    ASSERT_NE(hub, nullptr);
    InteractiveObject* bed = nullptr;
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == BedTrashScene::kSceneName)
            bed = button.Get();
    ASSERT_NE(bed, nullptr) << "the hub has a button for the bed";
    ASSERT_TRUE(child.Tap(bed->Owner()));
}

BedTrashBin& BinFor(bool food) {
    return *BedTrashScene::Instance()->listBin.at(food ? 0 : 1);
}

bool DropInto(ChildPlayer& child, BedTrashObject& piece, const BedTrashBin& bin) {
    if (!child.Press(piece.Owner()))
        return false;
    const engine::Vec2 grab = child.Pointer() - piece.Owner().Position().XY();
    const bool moved = child.MoveTo(bin.Owner().Position().XY() + grab);
    child.HoldSteps();
    child.Release();
    return moved;
}

void SortAll(ChildPlayer& child) {
    BedTrashScene* scene = BedTrashScene::Instance();
    ASSERT_NE(scene, nullptr);
    while (!scene->listTrash.empty()) {
        BedTrashObject& piece = *scene->listTrash.front();
        const std::size_t left = scene->listTrash.size();
        ASSERT_TRUE(DropInto(child, piece, BinFor(piece.isFood))) << piece.Owner().Name();
        ASSERT_EQ(scene->listTrash.size(), left - 1) << piece.Owner().Name() << " was not taken";
        ASSERT_TRUE(child.WaitUntil([&piece] { return !piece.Flight().IsActive(); }));
    }
}

engine::Vec2 SpotPoint(int index) {
    BedDirtCover& cover = *BedDirtScene::Instance()->cover;
    engine::Object* spot = cover.Owner().Find("dust_" + std::to_string(index));
    return spot != nullptr ? spot->Position().XY() : engine::Vec2{};
}

void BeatAll(ChildPlayer& child) {
    BedDirtScene* scene = BedDirtScene::Instance();
    ASSERT_NE(scene, nullptr);
    engine::Object& beater = scene->duster->Owner();
    engine::Object* dust = beater.Find("beater_dust");
    ASSERT_NE(dust, nullptr);
    ASSERT_TRUE(child.Press(beater));
    const engine::Vec2 grab = child.Pointer() - dust->Position().XY();
    for (int i = 0; i < BedDirtCover::kSpots; ++i) {
        ASSERT_TRUE(child.MoveTo(SpotPoint(i) + grab)) << "spot " << i;
        // Rest on it, with a little wobble so the contact is seen anew.
        for (int tries = 0; tries < 20 && scene->cover->listCountHit[i] < 2; ++tries) {
            child.HoldSteps();
            child.MoveBy({0.05f, 0});
            child.MoveBy({-0.05f, 0});
        }
        ASSERT_GE(scene->cover->listCountHit[i], 2) << "spot " << i << " stays dusty";
    }
    child.Release();
}

void LayCover(ChildPlayer& child) {
    BedCoverScene* scene = BedCoverScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->cover);
    engine::Object* bed = child.Engine()->Find("bed_area");
    ASSERT_NE(bed, nullptr);
    ASSERT_TRUE(child.DragOnto(scene->cover->Owner(), *bed));
}

engine::Vec2 Outward(int index, float length) {
    const float c = length * 0.70710678f;
    return {index % 2 == 0 ? -c : c, index < 2 ? c : -c};
}

bool Pull(ChildPlayer& child, BedCoverEdge& edge, engine::Vec2 by) {
    if (!child.Press(edge.Owner()))
        return false;
    child.MoveBy(by);
    child.HoldSteps(1);
    if (child.PointerDown())
        child.Release();
    return true;
}

void PullAllCorners(ChildPlayer& child) {
    BedCoverScene* scene = BedCoverScene::Instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->listEdge.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        BedCoverEdge& edge = *scene->listEdge[i];
        ASSERT_TRUE(Pull(child, edge, Outward(i, 3.2f))) << "corner " << i;
        ASSERT_TRUE(edge.isDone) << "corner " << i;
    }
}

}  // namespace lumeko::testing::bed_play
