#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/rooms/bedroom/bed_fixture.h"

namespace lumeko::testing {
namespace {

class BedTrashTest : public BedTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Open(BedTrashScene::kSceneName)); }
    BedTrashScene& Scene() { return *BedTrashScene::Instance(); }
    BedTrashObject& Piece(const char* name) { return *engine_->Find(name)->GetComponent<BedTrashObject>(); }
    bool OnTheBed(BedTrashObject& piece) {
        return std::find(Scene().listTrash.begin(), Scene().listTrash.end(), engine::Ref(&piece)) !=
               Scene().listTrash.end();
    }
};

// Every kind of piece: its own bin keeps it, the other bin shakes it back, the bare bed sends it
// back; each time it comes home it takes touches again.
TEST_F(BedTrashTest, EachKindLandsInItsOwnBinAndFliesBackFromTheOtherOrTheBed) {
    struct Case {
        const char* piece;
        bool food;
    };
    for (const Case c :
         {Case{"banana", true}, Case{"can", false}, Case{"bread", true}, Case{"tissue", false}}) {
        SCOPED_TRACE(c.piece);
        BedTrashObject& piece = Piece(c.piece);
        ASSERT_EQ(piece.isFood, c.food);
        const engine::Vec3 home = piece._posOrg;

        ASSERT_TRUE(bed_play::DropInto(child, piece, bed_play::BinFor(!c.food)));
        EXPECT_TRUE(OnTheBed(piece)) << "the wrong bin refuses it";
        ASSERT_TRUE(child.WaitForInput(piece.Owner()));
        EXPECT_NEAR(piece.Owner().Position().x, home.x, 1e-3f);
        EXPECT_NEAR(piece.Owner().Position().y, home.y, 1e-3f);
        EXPECT_NE(piece.Owner().Parent(), &bed_play::BinFor(!c.food).Owner());

        ASSERT_TRUE(child.Press(piece.Owner()));
        child.MoveBy({0, 1.5f});
        child.Release();
        EXPECT_TRUE(OnTheBed(piece)) << "dropped on the bed it goes home";
        ASSERT_TRUE(child.WaitForInput(piece.Owner()));
        EXPECT_NEAR(piece.Owner().Position().y, home.y, 1e-3f);

        BedTrashBin& own = bed_play::BinFor(c.food);
        ASSERT_TRUE(bed_play::DropInto(child, piece, own));
        EXPECT_FALSE(OnTheBed(piece));
        EXPECT_FALSE(InputOn(piece));
        ASSERT_TRUE(child.WaitUntil([&piece] { return !piece.Flight().IsActive(); }));
        EXPECT_EQ(piece.Owner().Parent(), &own.Owner());
        EXPECT_FALSE(InputOn(piece)) << "a thrown piece stays in its bin";
    }
}

// The pulse follows the held piece's kind, even over the other bin; a release stops both.
TEST_F(BedTrashTest, HeldPiecePulsesItsOwnKindsBinAndAReleaseStopsBoth) {
    BedTrashObject& banana = Piece("banana");
    BedTrashBin& food = bed_play::BinFor(true);
    BedTrashBin& other = bed_play::BinFor(false);
    ASSERT_TRUE(child.Press(banana.Owner()));
    ASSERT_TRUE(child.MoveTo(other.Owner().Position().XY()));
    child.Hold(20);
    EXPECT_GT(food.Owner().LocalScale().x, 1.02f);
    EXPECT_FLOAT_EQ(other.Owner().LocalScale().x, 1);
    child.Release();
    child.Hold(1);
    EXPECT_FLOAT_EQ(food.Owner().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(other.Owner().LocalScale().y, 1);
}

// Two pieces of a kind take the bin's drop points front first; the last piece ends the sorting
// only once it has landed, and the duvet follows.
TEST_F(BedTrashTest, DropPointsInOrderAndTheLastPieceEndsOnceItHasLanded) {
    BedTrashBin& food = bed_play::BinFor(true);
    const engine::Object* first = food.listTransform[0].Get();
    const engine::Object* second = food.listTransform[1].Get();
    for (const char* name : {"apple", "banana"}) {
        ASSERT_TRUE(bed_play::DropInto(child, Piece(name), food));
        ASSERT_TRUE(child.WaitUntil([this, name] { return !Piece(name).Flight().IsActive(); }));
    }
    EXPECT_NEAR(Piece("apple").Owner().Position().x, first->Position().x, 0.05f);
    EXPECT_NEAR(Piece("banana").Owner().Position().x, second->Position().x, 0.05f);

    while (Scene().listTrash.size() > 1) {
        BedTrashObject& piece = *Scene().listTrash.front();
        ASSERT_TRUE(bed_play::DropInto(child, piece, bed_play::BinFor(piece.isFood)));
        ASSERT_TRUE(child.WaitUntil([&piece] { return !piece.Flight().IsActive(); }));
    }
    BedTrashObject& last = *Scene().listTrash.front();
    ASSERT_TRUE(bed_play::DropInto(child, last, bed_play::BinFor(last.isFood)));
    EXPECT_TRUE(Scene().listTrash.empty());
    EXPECT_EQ(Scene().nStep, 1) << "still landing";
    ASSERT_TRUE(child.WaitUntil([&last] { return !last.Flight().IsActive(); }));
    EXPECT_EQ(Scene().nStep, 2);
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(BedTrashScene::kNextScene); }));
}

// The hint pulses a piece on the bed, never while one is held.
TEST_F(BedTrashTest, HintWaitsWhileAPieceIsHeld) {
    BedTrashObject& can = Piece("can");
    ASSERT_TRUE(child.Press(can.Owner()));
    child.MoveBy({0, 0.5f});
    Scene().objNontouch = nullptr;  // the hint armed at the start had picked one
    engine_.StepSeconds(6);
    EXPECT_FALSE(Scene().objNontouch) << "no hint while held";
    child.Release();
    ASSERT_TRUE(child.WaitForInput(can.Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return static_cast<bool>(Scene().objNontouch); }));
    EXPECT_TRUE(OnTheBed(*Scene().objNontouch));
}

}  // namespace
}  // namespace lumeko::testing
