#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/src/kids_shelf_layout.h"
#include "tests/game/rooms/playroom/tidy_fixture.h"

namespace lumeko::testing {
namespace {

using tidy_play::FreeSpot;
using tidy_play::HandOutTo;

const std::vector<int> kSaved = {3, 1, 0, 4, 2, 8, 5, 9, 6, 7};

class KidsShelfTest : public TidyTest {
protected:
    void OpenShelf(bool books, const std::vector<int>& saved = kSaved) {
        DataMNG::Instance().listKidsToy = saved;
        ASSERT_NO_FATAL_FAILURE(Open(books ? KidsShelfScene::kBookSceneName : KidsShelfScene::kToySceneName));
    }
    template <class Change>
    void OpenVariant(Change change) {
        kids_shelf_layout::Layout layout = kids_shelf_layout::Default(false);
        change(layout);
        engine_->RegisterScene("shelf_variant",
                               [layout](engine::Scene& scene) { kids_shelf_layout::Build(scene, layout); });
        DataMNG::Instance().listKidsToy = kSaved;
        ASSERT_NO_FATAL_FAILURE(Open("shelf_variant"));
    }
    KidsShelfScene& Scene() { return *KidsShelfScene::Instance(); }
    KidsShelfBin& Basket() { return *Scene().GetBin(); }
    static std::vector<int> Places(const KidsShelfBin& bin) {
        std::vector<int> places;
        for (const auto& object : bin._listObj)
            places.push_back(object->index);
        return places;
    }
    static bool InputOn(const CommonControlObject& tool) {
        return tool.userInput && tool.userInput->Enabled();
    }
    /// Hands the basket's first object out onto a free spot and waits until it has landed.
    KidsShelfObject* PlaceNext() {
        KidsShelfObject* object = HandOutTo(child, FreeSpot());
        if (object != nullptr)
            child.WaitUntil([object] { return object->isDone; });
        return object;
    }
};

// Both baskets are filled from the saved order in both scenes; the tap hands out the first
// object centred under the finger, although its input stays off, and it follows the finger.
TEST_F(KidsShelfTest, TheBasketsHandOutTheSavedOrderCentredUnderTheFinger) {
    for (const bool books : {false, true}) {
        SCOPED_TRACE(books ? "book shelf" : "toy shelf");
        ASSERT_NO_FATAL_FAILURE(OpenShelf(books));
        EXPECT_EQ(Places(*Scene().listBin[0]), (std::vector<int>{3, 1, 0, 4, 2}));
        EXPECT_EQ(Places(*Scene().listBin[1]), (std::vector<int>{8, 5, 9, 6, 7}));
        const int first = books ? 8 : 3;
        ASSERT_TRUE(child.Press(Basket().Owner()));
        KidsShelfObject& held = *Scene().listObject[static_cast<size_t>(first)];
        EXPECT_TRUE(held.isPressed);
        EXPECT_FALSE(InputOn(held)) << "handed out with its input off";
        EXPECT_LT((held.Owner().Position().XY() - child.Pointer()).Length(), 0.01f);
        ASSERT_TRUE(child.MoveBy({-1.5f, 1.0f}));
        EXPECT_LT((held.Owner().Position().XY() - child.Pointer()).Length(), 0.01f) << "it follows";
        child.Release();
    }
}

// The toy box's list is checked when it is read; a list that would put a book on the toy shelf
// that arrives all the same falls back to the default order with a log line.
TEST_F(KidsShelfTest, AnOrderThatMixesToysAndBooksFallsBackToTheDefault) {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenShelf(false, {5, 1, 2, 3, 4, 0, 6, 7, 8, 9}));
    EXPECT_TRUE(log.Contains("listKidsToy"));
    EXPECT_EQ(Places(*Scene().listBin[0]), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Places(*Scene().listBin[1]), (std::vector<int>{5, 6, 7, 8, 9}));
}

// Let go away from every spot, the object goes back into the basket at 0.8; the basket then
// ignores taps until that object is placed, which the child drags from the basket itself.
TEST_F(KidsShelfTest, AReturnedObjectWaitsInTheBasketAndTheBasketIgnoresTaps) {
    ASSERT_NO_FATAL_FAILURE(OpenShelf(false));
    KidsShelfObject* object = HandOutTo(child, {3.2f, 2.0f});
    ASSERT_NE(object, nullptr);
    engine_.StepSeconds(tidy_play::kSettle);
    EXPECT_FALSE(object->isDone);
    EXPECT_LT(engine::Distance(object->Owner().Position(), object->_posOrg), 0.01f);
    EXPECT_NEAR(object->Owner().LocalScale().x, 0.8f, 1e-3f);
    EXPECT_FALSE(InputOn(Basket())) << "the basket waits for that object";
    EXPECT_TRUE(InputOn(*object));
    ASSERT_TRUE(child.DragOnto(object->Owner(), *Scene().listSpot[0]));
    ASSERT_TRUE(child.WaitUntil([object] { return object->isDone; }));
    EXPECT_EQ(object->Owner().Parent(), Scene().listSpot[0].Get());
    EXPECT_TRUE(child.WaitForInput(Basket().Owner())) << "the basket answers again";
}

// A filled spot never takes a second object; with spots that overlap, the one touched first
// takes it.
TEST_F(KidsShelfTest, ASpotTakesOneObjectAndTheFirstTouchedSpotDecides) {
    ASSERT_NO_FATAL_FAILURE(OpenShelf(false));
    KidsShelfObject* first = HandOutTo(child, Scene().listSpot[1]->Position().XY());
    ASSERT_TRUE(child.WaitUntil([first] { return first->isDone; }));
    KidsShelfObject* second = HandOutTo(child, Scene().listSpot[1]->Position().XY());
    ASSERT_NE(second, nullptr);
    engine_.StepSeconds(tidy_play::kSettle);
    EXPECT_FALSE(second->isDone) << "spot 1 is taken";

    ASSERT_NO_FATAL_FAILURE(OpenVariant([](kids_shelf_layout::Layout& l) { l.spotArea = {3.2f, 1.5f}; }));
    const engine::Vec3 right = Scene().listSpot[2]->Position(), left = Scene().listSpot[1]->Position();
    KidsShelfScene& scene = Scene();
    ASSERT_TRUE(child.Press(Basket().Owner()));
    ASSERT_TRUE(child.MoveTo(right.XY()) && child.MoveTo(((left + right) * 0.5f).XY()));
    child.HoldSteps();
    child.Release();
    KidsShelfObject& placed = *scene.listObject[3];
    ASSERT_TRUE(child.WaitUntil([&placed] { return placed.isDone; }));
    EXPECT_EQ(placed.spot.Get(), scene.listSpot[2].Get());
}

// Every landing makes every placed object hop once; a hop started while another runs still
// ends on the spot, never in mid-air.
TEST_F(KidsShelfTest, EachLandingHopsEveryPlacedObjectAndOverlappingHopsEndAtRest) {
    ASSERT_NO_FATAL_FAILURE(OpenShelf(false));
    KidsShelfObject* a = PlaceNext();
    ASSERT_NE(a, nullptr);
    engine_.StepSeconds(0.6);
    const float rest = a->spot->Position().y;
    EXPECT_NEAR(a->Owner().Position().y, rest, 1e-4f);
    KidsShelfObject* b = HandOutTo(child, FreeSpot());
    ASSERT_NE(b, nullptr);
    float highest = rest;
    ASSERT_TRUE(child.WaitUntil([&] {
        highest = std::max(highest, a->Owner().Position().y);
        return b->isDone;
    }));
    for (int i = 0; i < 20; ++i) {
        engine_.Step();
        highest = std::max(highest, a->Owner().Position().y);
    }
    EXPECT_GT(highest, rest + 0.1f) << "the first object hopped at the second's landing";

    a->DoJump();
    engine_.StepSeconds(0.2);
    ASSERT_GT(a->Owner().Position().y, rest + 0.1f) << "in the air";
    a->DoJump();
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(a->Owner().Position().y, rest, 1e-4f);
    EXPECT_NEAR(b->Owner().Position().y, b->spot->Position().y, 1e-4f);
}

// The toy shelf ends in the book shelf without a play-time event or an index; the book shelf's
// skip records the activity like its normal end.
TEST_F(KidsShelfTest, TheSkipButtonsGoToTheNextSceneAndTheBookShelfsRecordsTheIndex) {
    ASSERT_NO_FATAL_FAILURE(OpenShelf(false));
    Scene().SkipScene(KidsShelfScene::kBookSceneName);
    ASSERT_TRUE(InScene(KidsShelfScene::kBookSceneName));
    EXPECT_NE(DataMNG::STAGE_FROM, KidsShelfScene::kSceneIndex);
    engine_.StepSeconds(1.5);
    ASSERT_NE(KidsShelfScene::Instance(), nullptr);
    Scene().SkipScene(KidsShelfScene::kHubScene);
    ASSERT_TRUE(InScene(KidsShelfScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, KidsShelfScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(KidsShelfTest, TheShippedLayoutsHaveEveryCountAndAShortOneIsLogged) {
    for (const bool books : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(OpenShelf(books));
        EXPECT_TRUE(Scene().DataShortfalls().empty()) << books;
    }
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenVariant([](kids_shelf_layout::Layout& l) {
        l.spots.resize(4);
        l.basketSpots.pop_back();
    }));
    EXPECT_TRUE(log.Contains("listSpot has 4 shelf spots"));
    EXPECT_TRUE(log.Contains("spots of 5"));
}

}  // namespace
}  // namespace lumeko::testing
