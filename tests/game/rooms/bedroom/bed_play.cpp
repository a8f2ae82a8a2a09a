/*
 * Turns the bed activity into gestures that tests can call: sorting trash, beating the duvet,
 * laying the cover and pulling its corners. Each helper reads the live scene controller for
 * targets and progress, and drives the ChildPlayer's pointer towards them. The larger helpers
 * repeat a small gesture and assert after each one that the scene accepted it; PlayAll strings
 * them together, waiting for each scene in turn.
 */
#include "tests/game/rooms/bedroom/bed_play.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/data_mng.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/bed_trash_tools.h"

namespace lumeko::testing::bed_play {

BedTrashBin& BinFor(bool food) {
    // Goes by place alone, food first, and does not look at isFood; at() throws if the bin is not
    // listed.
    return *BedTrashScene::Instance()->listBin.at(food ? 0 : 1);
}

const BedTrashBin* ListedBinOf(bool food) {
    for (const auto& bin : BedTrashScene::Instance()->listBin)
        if (bin && bin->isFood == food)
            return bin.Get();
    return nullptr;
}

bool DropInto(ChildPlayer& child, BedTrashObject& piece, const BedTrashBin& bin) {
    if (!child.Press(piece.Owner()))
        return false;
    // The press may land off the piece's centre. Carrying that offset along puts the centre, not
    // the finger, on the bin: held 0.2 right of centre, the pointer stops 0.2 right of the bin's
    // middle.
    const engine::Vec2 grab = child.Pointer() - piece.Owner().Position().XY();
    // Kept rather than returned at once, so that the pointer is lifted even when the move fails.
    const bool moved = child.MoveTo(bin.Owner().Position().XY() + grab);
    child.HoldSteps();
    child.Release();
    return moved;
}

void SortAll(ChildPlayer& child) {
    BedTrashScene* scene = BedTrashScene::Instance();
    ASSERT_NE(scene, nullptr);
    while (!scene->listTrash.empty()) {
        // The reference is taken before the drop, because the drop removes the list entry while
        // the piece's flight is still to be awaited.
        BedTrashObject& piece = *scene->listTrash.front();
        const std::size_t left = scene->listTrash.size();
        const BedTrashBin* bin = ListedBinOf(piece.isFood);
        ASSERT_NE(bin, nullptr) << "no bin listed for " << piece.Owner().Name();
        ASSERT_TRUE(DropInto(child, piece, *bin)) << piece.Owner().Name();
        // Also what keeps the loop finite: a refused piece would stay in the list and be tried
        // again without end.
        ASSERT_EQ(scene->listTrash.size(), left - 1) << piece.Owner().Name() << " was not taken";
        ASSERT_TRUE(child.WaitUntil([&piece] { return !piece.Flight().IsActive(); }));
    }
}

engine::Vec2 SpotPoint(int index) {
    BedDirtCover& cover = *BedDirtScene::Instance()->cover;
    engine::Object* spot = cover.Owner().Find("dust_" + std::to_string(index));
    // An unknown spot yields the origin instead of a failure. The lookup is by object name, so a
    // changed BedDirtDust index does not move the point.
    return spot != nullptr ? spot->Position().XY() : engine::Vec2{};
}

void BeatAll(ChildPlayer& child) {
    BedDirtScene* scene = BedDirtScene::Instance();
    ASSERT_NE(scene, nullptr);
    engine::Object& beater = scene->duster->Owner();
    engine::Object* dust = beater.Find("beater_dust");
    ASSERT_NE(dust, nullptr);
    ASSERT_TRUE(child.Press(beater));
    // Measured from the dust collider, not the beater's middle, since the collider is what has to
    // lie on the spot.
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
    // The factor is the cosine of 45 degrees, so the pull is split evenly: a length of 3.2 gives
    // about 2.26 along each axis.
    const float c = length * 0.70710678f;
    return {index % 2 == 0 ? -c : c, index < 2 ? c : -c};
}

bool Pull(ChildPlayer& child, BedCoverEdge& edge, engine::Vec2 by) {
    if (!child.Press(edge.Owner()))
        return false;
    child.MoveBy(by);
    child.HoldSteps(1);
    // A corner that is finished ends the press by itself, so there may be nothing left to lift.
    if (child.PointerDown())
        child.Release();
    // Says nothing about the corner being done; callers read isDone for that.
    return true;
}

void PullAllCorners(ChildPlayer& child) {
    BedCoverScene* scene = BedCoverScene::Instance();
    ASSERT_NE(scene, nullptr);
    // With an empty list the loop would pass without pulling anything.
    ASSERT_FALSE(scene->listEdge.empty());
    for (const auto& listed : scene->listEdge) {
        // Each corner is pulled away from the middle by where it is drawn, not where it is listed.
        BedCoverEdge& edge = *listed;
        ASSERT_TRUE(Pull(child, edge, Outward(edge.index, 3.2f))) << "corner " << edge.index;
        ASSERT_TRUE(edge.isDone) << "corner " << edge.index;
    }
}

void PlayAll(ChildPlayer& child) {
    auto inScene = [&child](const char* name) {
        return child.WaitUntil([&child, name] { return child.Engine()->ActiveSceneName() == name; });
    };
    ASSERT_TRUE(inScene(BedTrashScene::kSceneName));
    // The scene's name and its controller are awaited separately, as the helpers need Instance()
    // to be set.
    ASSERT_TRUE(child.WaitUntil([] { return BedTrashScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(SortAll(child));

    ASSERT_TRUE(inScene(BedDirtScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return BedDirtScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(BedDirtScene::Instance()->duster->Owner()));
    ASSERT_NO_FATAL_FAILURE(BeatAll(child));

    ASSERT_TRUE(inScene(BedCoverScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return BedCoverScene::Instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(LayCover(child));
    ASSERT_TRUE(child.WaitUntil([] { return BedCoverScene::Instance()->nStep == 2; }));
    // PullAllCorners is content with however many corners are listed, so the full count is checked
    // here.
    ASSERT_EQ(BedCoverScene::Instance()->listEdge.size(), 4u);
    ASSERT_NO_FATAL_FAILURE(PullAllCorners(child));
}

}  // namespace lumeko::testing::bed_play
