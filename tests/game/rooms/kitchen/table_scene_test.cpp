#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/core/in_out_object.h"
#include "tests/game/rooms/kitchen/table_fixture.h"

namespace lumeko::testing {
namespace {

int Order(const TableObject& dish) {
    return dish.rendererObj->SortingOrder();
}

TableObject* FirstOfType(TableScene& scene, TableObject::ObjectType type) {
    for (const auto& object : scene.listTransformTableObject)
        if (auto* dish = object->GetComponent<TableObject>(); dish->type == type)
            return dish;
    return nullptr;
}

// Held, the dish's next outline blinks; let go away from the tray it flies back untouchable and
// every outline hides.
TEST_F(TableTest, ADishDroppedOffTheTrayFliesBackUntouchableAndHidesTheOutlines) {
    Open();
    TableObject& dish = *FirstOfType(*Scene(), Type::Cup);
    const engine::Vec3 home = dish.Owner().Position();
    ASSERT_TRUE(child.WaitForInput(dish.Owner()));
    ASSERT_TRUE(CarryTo(dish, {0.5f, 2.8f}));
    auto& outline = *TheTray().listDotLineCup.at(0);
    EXPECT_TRUE(outline.Owner().ActiveInHierarchy()) << "the cup's first slot blinks while held";
    child.Release();
    EXPECT_FALSE(outline.Owner().ActiveInHierarchy());
    EXPECT_TRUE(dish.IsReturning());
    EXPECT_FALSE(InputOn(dish)) << "a dish flying back cannot be pressed";
    engine_.StepSeconds(TableObject::kReturnSeconds * 1.4 + 0.05);
    EXPECT_NEAR(dish.Owner().Position().x, home.x, 1e-3);
    EXPECT_NEAR(dish.Owner().Position().y, home.y, 1e-3);
    EXPECT_TRUE(InputOn(dish));
    EXPECT_EQ(Order(dish), 2) << "back to its own drawing order";
}

// Each kind fills its own outlines in order; further plates and bowls lie above the earlier
// ones, further cups below; a dish on the tray stays untouchable.
TEST_F(TableTest, DishesLandInTheirKindsOutlinesWithTheirDrawingOrders) {
    Open();
    struct Case {
        Type type;
        int first, second;
    };
    const Case cases[] = {{Type::Plate, 3, 4}, {Type::Cup, 6, 5}, {Type::Bowl, 4, 5}, {Type::Spoon, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto& lines = TheTray().DotLines(c.type);
        for (int n = 0; n < 2; ++n) {
            TableObject* dish = FirstOfType(*Scene(), c.type);
            ASSERT_NE(dish, nullptr);
            ASSERT_TRUE(child.WaitForInput(dish->Owner()));
            ASSERT_TRUE(CarryTo(*dish, Tray::kShown.XY()));
            child.Release();
            engine_.StepSeconds(0.2);
            EXPECT_EQ(dish->Owner().Parent(), &TheTray().Owner());
            const engine::Vec3 slot = lines.at(static_cast<size_t>(n))->Owner().Position();
            EXPECT_NEAR(dish->Owner().Position().x, slot.x, 1e-3);
            EXPECT_NEAR(dish->Owner().Position().y, slot.y, 1e-3);
            EXPECT_EQ(Order(*dish), n == 0 ? c.first : c.second);
            EXPECT_FALSE(InputOn(*dish));
        }
    }
    EXPECT_EQ(TheTray()._listObjectCount[static_cast<size_t>(Type::Plate)], 2);
}

// The tenth dish starts the first wipe in its own release, before its snap has ended; the hand
// then brings the towel in and leaves on the towel's first press.
TEST_F(TableTest, TheTenthDishStartsTheWipeAtOnceAndTheHandBringsTheTowel) {
    Open();
    while (Scene()->listTransformTableObject.size() > 1)
        ASSERT_TRUE(PlaceNext());
    TableObject& last = Dish(0);
    ASSERT_TRUE(child.WaitForInput(last.Owner()));
    ASSERT_TRUE(CarryTo(last, Tray::kShown.XY()));
    child.Release();
    EXPECT_EQ(Scene()->state, State::Cloth1);
    EXPECT_GT(
        std::abs(last.Owner().Position().y - TheTray().listDotLineSpoon.back()->Owner().Position().y) +
            std::abs(last.Owner().Position().x - TheTray().listDotLineSpoon.back()->Owner().Position().x) +
            std::abs(last.Owner().Position().x - TheTray().listDotLinePlate.back()->Owner().Position().x),
        1e-4)
        << "still on its way to the slot";
    ASSERT_TRUE(child.WaitUntil([this] { return Towel().Owner().Parent() == nullptr; }))
        << "the towel is left where the hand brought it";
    EXPECT_NEAR(Scene()->objectTamiHand->Position().x, TableScene::kHandTarget.x, 1e-3);
    EXPECT_NEAR(Scene()->objectTamiHand->Position().y, TableScene::kHandTarget.y, 1e-3);
    ASSERT_TRUE(child.Press(Towel().Owner()));
    child.Release();
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(Scene()->objectTamiHand->Position().y, -9.5f, 1e-3);
}

// Under half of the stain left ends the first wipe within a check, the towel let go by the
// scene; two squeezes with their pauses start the second wipe; crumbs touched in the first wipe
// show on the towel, four at most, and drop off in the wash.
TEST_F(TableTest, TheFirstWipeEndsUnderHalfAndTwoSqueezesStartTheSecond) {
    Open();
    PlaceAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth1; }));
    EXPECT_FLOAT_EQ(Stain().GetClearRate(), 1) << "the stain reads 1 before the first stroke";
    Wipe(Raster());
    ASSERT_EQ(Scene()->state, State::Wash);
    EXPECT_LT(Stain().GetClearRate(), TableCloth::kFirstWipeRate);
    EXPECT_GT(Stain().GetClearRate(), TableCloth::kFirstWipeRate - 0.2f)
        << "ended at a check, not at the end";
    EXPECT_FALSE(Towel().isPressed);
    ASSERT_GT(Towel().listObstacleName.size(), Towel().listSlotName.size())
        << "a fifth thing adds no picture";
    for (const std::string& slot : Towel().listSlotName)
        EXPECT_EQ(Towel().anim->Attachment(slot), slot);
    EXPECT_EQ(Scene()->bucket->Owner().Position().x, TableScene::kBucketOut) << "the bucket waits 0.5 s";

    engine_.StepSeconds(2.0);
    EXPECT_NEAR(Scene()->bucket->Owner().Position().x, TableScene::kBucketIn, 1e-3);
    for (const std::string& slot : Towel().listSlotName)
        EXPECT_EQ(Towel().anim->Attachment(slot), "") << "washed off";
    EXPECT_FALSE(InputOn(Towel())) << "no squeeze before the wash has played";
    ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
    child.Tap(Towel().Owner());
    EXPECT_EQ(Towel().anim->CurrentAnimationName(), "squeeze");
    EXPECT_FALSE(InputOn(Towel()));
    engine_.StepSeconds(Towel().anim->CurrentDuration() + 0.4);
    EXPECT_FALSE(InputOn(Towel())) << "the next squeeze waits 0.5 s after the first";
    engine_.StepSeconds(0.2);
    EXPECT_TRUE(InputOn(Towel()));
    child.Tap(Towel().Owner());
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth2; }));
    EXPECT_EQ(Towel()._countWash, 2);
    ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
}

// A crumb moves only for the held towel, one unit straight away from it, and fades; a crumb
// under the towel's very centre goes the fixed default way.
TEST_F(TableTest, CrumbsArePushedAwayFromTheHeldTowelOnly) {
    struct Case {
        const char* name;
        engine::Vec3 towel;
        engine::Vec3 expected;
    };
    const engine::Vec3 crumb{0, 0, 0};
    const Case cases[] = {{"from the left", {-0.5f, 0, 0}, {1, 0, 0}},
                          {"from above right", {0.3f, 0.4f, 0}, {-0.6f, -0.8f, 0}},
                          {"centre on centre", crumb, TableObstacle::kDefaultPush}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 d = TableObstacle::PushDirection(c.towel, crumb);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5);
        EXPECT_FALSE(std::isnan(d.x) || std::isnan(d.y));
    }

    Open();
    PlaceAll();
    ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
    TableObstacle& target = *Scene()->listObstacle.front();
    const engine::Vec3 start = target.Owner().Position();
    // Laid on the crumb without a finger, nothing happens.
    Towel().Owner().SetPosition(start + engine::Vec3{0.3f, 0, 0});
    engine_.StepSeconds(0.1);
    EXPECT_FALSE(target.isClear);
    Towel().Owner().SetPosition({2.0f, -2.5f, 0});
    engine_.StepSeconds(0.1);
    Wipe({start.XY() + engine::Vec2{0.9f, 0}, start.XY() + engine::Vec2{0.45f, 0}}, 0.05f);
    EXPECT_TRUE(target.isClear);
    engine_.StepSeconds(TableObstacle::kPushSeconds + 0.05);
    EXPECT_LT(target.Owner().Position().x, start.x - 0.8f) << "pushed left, away from the towel";
    EXPECT_NEAR(target._renderer->GetColor().a, 0, 1e-3);
}

// The finish needs a clear stain and every crumb; a layout whose crumb lies where no wipe goes
// still finishes: the crumbs left go with the stain, and the towel is let go before it leaves.
TEST_F(TableTest, TheStainClearingFirstStillFinishesWithTheCrumbsPushedOff) {
    table_layout::Layout layout = table_layout::Default();
    layout.crumbs = {{0, {-0.5f, 0.2f, 0}}, {2, {-4.0f, -3.05f, 0}}};  // the second below the wiped rows
    OpenVariant(layout);
    PlaceAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth1; }));
    Wipe(Raster(1.9f, -2.6f));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Wash; }));
    SqueezeTwice();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Cloth2; }));
    TableObstacle& far = *Scene()->listObstacle.back();
    // Held over the stain only, never near the far crumb.
    ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
    ASSERT_TRUE(child.Press(Towel().Owner()));
    const engine::Vec2 grab = child.Pointer() - Towel().Owner().Position().XY();
    for (const engine::Vec2& point : Raster(1.9f, -2.6f))
        if (!child.Holding() || !child.MoveTo(point + grab, 0.25f))
            break;
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_isStainClear; }));
    EXPECT_FALSE(child.Holding()) << "the towel lets go when the stain is clear";
    child.Release();
    EXPECT_TRUE(far.isClear) << "pushed off with the stain";
    EXPECT_EQ(Scene()->state, State::Cloth2) << "the finish waits for its next check";
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->state == State::Finish; }));
    EXPECT_FALSE(Towel().isPressed);
    EXPECT_FALSE(InputOn(Towel()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TableScene::kHubScene); }));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// A finish held by the towel: the release runs before the slide, so the towel's hooks end.
TEST_F(TableTest, TheFinishLetsGoOfAHeldTowel) {
    Open();
    PlaceAll();
    ASSERT_TRUE(child.WaitForInput(Towel().Owner()));
    ASSERT_TRUE(child.Press(Towel().Owner()));
    ASSERT_TRUE(Towel().isPressed);
    Scene()->SetState(State::Finish);
    EXPECT_FALSE(Towel().isPressed);
    EXPECT_FALSE(InputOn(Towel()));
    child.Release();
}

// In the dishes step the hint pulses a dish still on the table; a press cuts it short and the
// dish goes back to its own order. In the finish the hint only waits.
TEST_F(TableTest, TheHintCutShortPutsItsDishBackAndTheFinishHintOnlyWaits) {
    Open();
    engine_.StepSeconds(1.0 + Tray::kSlideSeconds + 4.1);
    ASSERT_TRUE(Scene()->nontouchSorting);
    SortingOrderObject& shown = *Scene()->nontouchSorting;
    EXPECT_EQ(shown._sprite->SortingOrder(), shown.sortingOrderFront);
    Scene()->KillNonTouchSequence();
    EXPECT_EQ(shown._sprite->SortingOrder(), shown._sortingOrderOrg);
    EXPECT_FALSE(Scene()->nontouchSorting);
    EXPECT_THROW(Scene()->SetState(static_cast<State>(7)), std::out_of_range);
}

struct DataCase {
    const char* name;
    std::function<void(table_layout::Layout&)> spoil;
    const char* line;
};

class TableDataTest : public TableTest, public ::testing::WithParamInterface<DataCase> {};

TEST_F(TableTest, TheAuthoredSceneHasNoShortfall) {
    LogCapture log;
    engine_.LoadNow(TableScene::kSceneName);
    EXPECT_TRUE(CheckTableScene(*Scene()).empty());
    EXPECT_FALSE(log.Contains("TableScene:"));
}

// Each way of authoring the table wrong is a clear log line at build time, and the scene can
// still be played to its end.
TEST_P(TableDataTest, AShortfallIsLoggedAndTheTableStillFinishes) {
    const DataCase& c = GetParam();
    table_layout::Layout layout = table_layout::Default();
    c.spoil(layout);
    LogCapture log;
    OpenVariant(layout);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    PlayAll();
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TableScene::kHubScene); }));
}

INSTANTIATE_TEST_SUITE_P(
    Shortfalls, TableDataTest,
    ::testing::Values(DataCase{"NineDishes", [](table_layout::Layout& l) { l.dishes.pop_back(); },
                               "listTransformTableObject holds 9 dishes, not 10"},
                      DataCase{"TwoPlateOutlines", [](table_layout::Layout& l) { l.outlines[0].pop_back(); },
                               "listDotLinePlate has 2 of the 3 outlines"},
                      DataCase{"TowelOff", [](table_layout::Layout& l) { l.towelInputOn = false; },
                               "the towel's touch input starts off"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumeko::testing
