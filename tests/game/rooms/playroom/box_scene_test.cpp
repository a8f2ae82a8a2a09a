#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/rooms/playroom/box_bin.h"
#include "game/rooms/playroom/box_object.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/src/box_layout.h"
#include "tests/game/rooms/playroom/tidy_fixture.h"

namespace lumeko::testing {
namespace {

using tidy_play::FloorObject;

class BoxTest : public TidyTest {
protected:
    void OpenBox() { ASSERT_NO_FATAL_FAILURE(Open(BoxScene::kSceneName)); }
    BoxScene& Scene() { return *BoxScene::Instance(); }
    BoxBin& Bin(int i) { return *Scene().listBin.at(static_cast<size_t>(i)); }
    static bool InputOn(const BoxObject& object) { return object.userInput && object.userInput->Enabled(); }
    /// Opens a copy of the toy box with `change` applied to its layout.
    template <class Change>
    void OpenVariant(Change change) {
        box_layout::Layout layout = box_layout::Default();
        change(layout);
        engine_->RegisterScene("box_variant",
                               [layout](engine::Scene& scene) { box_layout::Build(scene, layout); });
        ASSERT_NO_FATAL_FAILURE(Open("box_variant"));
    }
};

struct DropCase {
    int place;
    int box;  // 0 toys, 1 books, -1 the floor
    bool taken;
};

// A toy goes only into the box whose isToy is true and a book only into the other; a wrong box
// shakes the object off and it arcs home, where it can be dragged again.
TEST_F(BoxTest, EachBoxTakesOnlyItsOwnKindAndEverythingElseGoesHome) {
    OpenBox();
    const DropCase cases[] = {{1, 0, true}, {2, 1, false}, {6, 1, true}, {7, 0, false}, {3, -1, false}};
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.place);
        BoxObject* object = FloorObject(c.place);
        ASSERT_NE(object, nullptr);
        const engine::Vec3 home = object->_posOrg;
        if (c.box >= 0) {
            ASSERT_TRUE(tidy_play::DropInBox(child, *object, c.box));
        } else {
            ASSERT_TRUE(child.Drag(object->Owner(), {{home.x + 0.6f, home.y + 0.4f}}));
        }
        EXPECT_FALSE(InputOn(*object)) << "off from the release";
        engine_.StepSeconds(tidy_play::kSettle);
        const BoxBin* bins[2] = {&Bin(0), &Bin(1)};
        if (c.taken) {
            EXPECT_EQ(FloorObject(c.place), nullptr);
            EXPECT_EQ(bins[c.box]->listObject.back().Get(), object);
            EXPECT_EQ(object->Owner().Parent(), &bins[c.box]->Owner());
            EXPECT_FALSE(InputOn(*object)) << "in a box for good";
        } else {
            EXPECT_EQ(FloorObject(c.place), object);
            EXPECT_LT(engine::Distance(object->Owner().Position(), home), 0.01f);
            EXPECT_TRUE(InputOn(*object)) << "it can be dragged again";
        }
    }
    EXPECT_EQ(Bin(0).listObject.size() + Bin(1).listObject.size(), 2u);
}

// While an object is held the box it belongs in pulses; at the release both are back at 1.
TEST_F(BoxTest, TheHeldObjectsBoxPulsesAndBothRestAtTheRelease) {
    OpenBox();
    for (const int place : {0, 5}) {
        SCOPED_TRACE(place);
        BoxObject* object = FloorObject(place);
        ASSERT_TRUE(child.Press(object->Owner()));
        child.Hold(30);
        const int own = object->isToy ? 0 : 1;
        EXPECT_GT(Bin(own).Owner().LocalScale().x, 1.02f);
        EXPECT_FLOAT_EQ(Bin(1 - own).Owner().LocalScale().x, 1);
        child.Release();
        EXPECT_FLOAT_EQ(Bin(0).Owner().LocalScale().x, 1);
        EXPECT_FLOAT_EQ(Bin(1).Owner().LocalScale().x, 1);
        engine_.StepSeconds(tidy_play::kSettle);
    }
}

// With the boxes side by side an object can touch both: the box it touched first decides.
TEST_F(BoxTest, AnObjectOverBothBoxesGoesByTheOneItTouchedFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenVariant([](box_layout::Layout& l) {
        l.toyBox = {-1.2f, -2.0f, 0};
        l.bookBox = {1.2f, -2.0f, 0};
    }));
    const engine::Vec2 both{0, -2.0f};
    BoxObject* toy = FloorObject(3);
    ASSERT_TRUE(child.Press(toy->Owner()));
    ASSERT_TRUE(child.MoveTo({2.4f, -1.6f}) && child.MoveTo(both));
    child.HoldSteps();
    child.Release();
    engine_.StepSeconds(tidy_play::kSettle);
    EXPECT_EQ(FloorObject(3), toy) << "the book box came first and refused the toy";

    ASSERT_TRUE(child.Press(toy->Owner()));
    ASSERT_TRUE(child.MoveTo({-2.4f, -1.6f}) && child.MoveTo(both));
    child.HoldSteps();
    child.Release();
    engine_.StepSeconds(tidy_play::kSettle);
    EXPECT_EQ(FloorObject(3), nullptr);
    ASSERT_FALSE(Bin(0).listObject.empty());
    EXPECT_EQ(Bin(0).listObject.front().Get(), toy);
}

// The put order becomes the saved list, then the toy shelf loads; the first two in a box are
// drawn in front of the later ones.
TEST_F(BoxTest, ThePutOrderIsSavedAtTheEndAndTheToyShelfLoads) {
    OpenBox();
    const std::vector<int> order = {3, 8, 1, 5, 0, 9, 4, 6, 2, 7};
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, order));
    EXPECT_EQ(DataMNG::Instance().listKidsToy, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}))
        << "nothing saved before the finish";
    ASSERT_TRUE(InScene(KidsShelfScene::kToySceneName));
    const std::vector<int> expected = {3, 1, 0, 4, 2, 8, 5, 9, 6, 7};
    EXPECT_EQ(DataMNG::Instance().listKidsToy, expected);
    EXPECT_EQ(Saved().listKidsToy, expected);
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "no activity index before the last scene";
}

TEST_F(BoxTest, LaterObjectsInABoxAreDrawnBehindTheFirstTwo) {
    OpenBox();
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, {0, 1, 2}));
    engine_.StepSeconds(tidy_play::kSettle);
    const auto order = [](const BoxObject& o) {
        return o.Owner().GetComponent<engine::SpriteRenderer>()->SortingOrder();
    };
    EXPECT_EQ(order(*Bin(0).listObject[0]), 2);
    EXPECT_EQ(order(*Bin(0).listObject[1]), 2);
    EXPECT_EQ(order(*Bin(0).listObject[2]), 1);
}

// Leaving during the 5 s finish kills it: the previous order stays saved.
TEST_F(BoxTest, ABackPressDuringTheFinishKeepsThePreviousOrder) {
    OpenBox();
    ASSERT_NO_FATAL_FAILURE(tidy_play::PutAway(child, {4, 3, 2, 1, 0, 9, 8, 7, 6, 5}));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene().nStep == 2; }));
    engine_.StepSeconds(2);
    child.PressBack();
    ASSERT_TRUE(InScene(BoxScene::kHubScene));
    engine_.StepSeconds(4);
    EXPECT_EQ(DataMNG::Instance().listKidsToy, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Four idle seconds and the guide pulses a random object still on the floor, every 4.8 s; not
// while one is held.
TEST_F(BoxTest, TheIdleHintPulsesAnObjectOnTheFloorAndWaitsWhileOneIsHeld) {
    OpenBox();
    auto anyPulsing = [this] {
        for (const auto& o : Scene().listObject)
            if (o->Owner().LocalScale().x > 1.02f)
                return true;
        return false;
    };
    engine_.StepSeconds(3.8);
    EXPECT_FALSE(anyPulsing());
    bool pulsed = false;
    for (int i = 0; i < 40 && !pulsed; ++i) {
        engine_.StepSeconds(0.02);
        pulsed = anyPulsing();
    }
    EXPECT_TRUE(pulsed) << "the hint shows within 4.6 s";
    engine_.StepSeconds(1);
    EXPECT_FALSE(anyPulsing());

    BoxObject* held = FloorObject(2);
    ASSERT_TRUE(child.Press(held->Owner()));
    child.Hold(60 * 6);
    int others = 0;
    for (const auto& o : Scene().listObject)
        others += o.Get() != held && o->Owner().LocalScale().x > 1.02f ? 1 : 0;
    EXPECT_EQ(others, 0) << "no hint while an object is held";
    child.Release();
}

TEST_F(BoxTest, TheShippedLayoutHasEveryCountAndAShortOneIsLogged) {
    OpenBox();
    EXPECT_TRUE(Scene().DataShortfalls().empty());
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(OpenVariant([](box_layout::Layout& l) {
        l.slots.pop_back();
        l.isToy[5] = true;
    }));
    EXPECT_TRUE(log.Contains("listPosition has 4 slots")) << "the boxes' slots";
    EXPECT_TRUE(log.Contains("listObject entry 5 must be a book"));
}

}  // namespace
}  // namespace lumeko::testing
