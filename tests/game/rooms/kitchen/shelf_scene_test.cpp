/*
 * Checks the shelf scene's rules by playing it through touch in a headless engine. Tests open the
 * shipped layout or a copy of it altered for one case, then press, carry and release items and
 * read the outcome from the scene's lists, scales, sorting orders and positions. A placed item
 * leaves listShelfObject and shows up in its position's listItem, so loops can keep asking for the
 * next item of a kind. Simulated time is stepped between a release and the later checks, because
 * flights, swings and the finish run over several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/input_feed.h"
#include "tests/game/rooms/kitchen/shelf_fixture.h"

namespace lumeko::testing {
namespace {

using namespace shelf_kind;

class ShelfSceneTest : public ShelfTest {};

TEST_F(ShelfSceneTest, TheShippedLayoutHasTheGuidesPlacesFiveEffectsAndASlotForEveryItem) {
    LogCapture log;
    Open();
    ShelfScene& scene = *Scene();
    EXPECT_TRUE(scene.DataShortfalls().empty());
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("ShelfScene:"), std::string::npos) << line;
    // Fatal, because the next checks index positions 3 to 5 directly.
    ASSERT_GE(scene.listShelfPosition.size(), 6u);
    EXPECT_EQ(Position(3).nType, kSpoons);
    EXPECT_EQ(Position(4).nType, kCups);
    EXPECT_EQ(Position(5).nType, kScoops);
    // These three share the shelf as parent, and the pulse test below expects that one object to
    // pulse for plates and both bowl kinds.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Position(i).Owner().Parent(), scene.transformShelf.Get()) << "board position " << i;
    EXPECT_EQ(scene.particlesPut.size(), 5u);
}

// Each broken list is named in the log, and the scene still opens and takes items.
TEST_F(ShelfSceneTest, AShortListIsALogLineNamingItAndTheSceneStillPlays) {
    struct Case {
        const char* what;
        void (*breakIt)(shelf_layout::Layout&);
        const char* line;
    };
    // The default layout starts with a plate and ends with a ladle, so erasing the front leaves 2
    // plates for 3 slots, and copying the back makes 3 ladles for 2 slots.
    const Case cases[] = {
        {"five positions", [](shelf_layout::Layout& l) { l.spots.resize(5); },
         "listShelfPosition has 5 positions"},
        {"cups and spoons swapped",
         [](shelf_layout::Layout& l) { std::swap(l.spots[3].kind, l.spots[4].kind); },
         "listShelfPosition entry 3 must take kind 2"},
        {"four effects", [](shelf_layout::Layout& l) { l.particles = 4; }, "particlesPut has 4 effects of 5"},
        {"a plate missing", [](shelf_layout::Layout& l) { l.items.erase(l.items.begin()); },
         "listShelfObject has 2 items of kind 6 for 3 slots"},
        {"a spare ladle", [](shelf_layout::Layout& l) { l.items.push_back(l.items.back()); },
         "listShelfObject has 3 items of kind 4 for 2 slots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new default layout for each case keeps one case's damage out of the next.
        shelf_layout::Layout layout = shelf_layout::Default();
        c.breakIt(layout);
        // The capture has to exist before the scene loads, since the shortfall lines are expected
        // from the opening itself.
        LogCapture log;
        OpenVariant(layout);
        EXPECT_TRUE(log.Contains(c.line));
        // Every kind's guide and landing, with whatever lists there are.
        for (int kind : {kDishes, kSpoons, kCups, kScoops, kPots}) {
            ShelfItem* item = ItemOfKind(kind);
            ASSERT_NE(item, nullptr);
            ASSERT_TRUE(child.WaitForInput(item->Owner()));
            // With five positions the hooks at index 5 are gone, so no place takes a ladle and it
            // is just tapped. Swapped cups and spoons are still found, because the search goes by
            // kind and not by index.
            if (ShelfPosition* position = PositionOfKind(kind))
                Place(*item);
            else
                ASSERT_TRUE(child.Tap(item->Owner()));
        }
        engine_.StepSeconds(1);
    }
}

TEST_F(ShelfSceneTest, AHeldItemMakesItsPlacePulseAndTheLetGoLeavesItAtScaleOne) {
    Open();
    struct Case {
        int kind;
        engine::Object* target;  // null: nothing pulses
        float scale;
    };
    engine::Object* shelf = Scene()->transformShelf.Get();
    const Case cases[] = {
        {kSpoons, &Position(3).Owner(), 1.1f},
        {kCups, &Position(4).Owner(), 1.03f},
        {kScoops, &Position(5).Owner(), 1.07f},
        {kPots, nullptr, 1},
        {kDishes, shelf, 1.02f},
        {kBowls, shelf, 1.02f},
        {kSmallBowls, shelf, 1.02f},
    };
    // All four are checked in each case, so a pulse on the wrong object fails as well as a missing
    // one. For a pot all four must stay at 1.
    const std::vector<engine::Object*> candidates = {&Position(3).Owner(), &Position(4).Owner(),
                                                     &Position(5).Owner(), shelf};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ShelfItem& item = *ItemOfKind(c.kind);
        ASSERT_TRUE(child.Press(item.Owner()));
        child.Hold(static_cast<int>(0.3f / TestEngine::kFrame));  // the pulse's peak
        for (engine::Object* candidate : candidates) {
            const float expected = candidate == c.target ? c.scale : 1;
            EXPECT_NEAR(candidate->LocalScale().x, expected, 0.006f) << candidate->Name();
        }
        child.Release();
        engine_.StepSeconds(0.5);
        // Compared exactly: half a second after the release the scale must be back at 1 with no
        // remainder, or repeated pulses could add up.
        for (engine::Object* candidate : candidates)
            EXPECT_EQ(candidate->LocalScale().x, 1) << candidate->Name();
    }
}

TEST_F(ShelfSceneTest, AnItemLetGoOverAnotherKindsPlaceOrOverNothingFliesBackWithItsTiltAndOrder) {
    Open();
    struct Case {
        const char* where;
        engine::Vec2 to;
    };
    const Case cases[] = {
        {"the spoon jar", AreaCentre(*PositionOfKind(kSpoons))},
        {"the empty wall", {-1.5f, 2.5f}},
    };
    ShelfItem& bowl = *ItemOfKind(kBowls);
    // Home and tilt are read once, before the first carry, so the second case also proves that the
    // first flight back left no drift.
    const engine::Vec3 home = bowl.Owner().Position();
    const float tilt = bowl.Owner().Euler().z;
    // With a tilt of 0 the upright check and the restored tilt could not be told apart.
    ASSERT_NE(tilt, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(CarryTo(bowl, c.to));
        EXPECT_EQ(bowl.Owner().Euler().z, 0) << "held upright";
        EXPECT_EQ(Order(bowl), ShelfItem::kFrontOrder);
        child.Release();
        // One frame lets the release take effect while the bowl is still on its way, which is when
        // its input must be off.
        engine_.Step();
        EXPECT_FALSE(InputOn(bowl)) << "no grab on the way back";
        engine_.StepSeconds(kFlight);
        EXPECT_LT(engine::Distance(bowl.Owner().Position(), home), 0.01f);
        EXPECT_NEAR(bowl.Owner().Euler().z, tilt, 0.01f);
        // 3 is the order the bowl had on the tray; the front order applies while it is held.
        EXPECT_EQ(Order(bowl), 3);
        EXPECT_TRUE(InputOn(bowl));
        EXPECT_EQ(PositionOfKind(kSpoons)->Count(), 0);
    }
}

TEST_F(ShelfSceneTest, SpoonsAndPlatesDrawEachInFrontOfTheLastOthersShareOrderOne) {
    Open();
    for (int kind : {kSpoons, kDishes, kBowls}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        ShelfPosition& position = *PositionOfKind(kind);
        std::vector<int> orders;
        // Ends when no item of the kind is left in listShelfObject. The assertion on Place stops
        // the loop if an item is refused, which would otherwise be offered again without end.
        while (ShelfItem* item = ItemOfKind(kind)) {
            ASSERT_TRUE(Place(*item));
            orders.push_back(Order(*item));
            EXPECT_EQ(item->Owner().Parent(), &position.Owner()) << "it stays with its place";
            EXPECT_FALSE(InputOn(*item));
        }
        // Three spoons or three plates count up from 2 to 4, while the two bowls both get 1.
        const std::vector<int> expected = kind == kBowls ? std::vector<int>{1, 1} : std::vector<int>{2, 3, 4};
        EXPECT_EQ(orders, expected);
    }
}

TEST_F(ShelfSceneTest, LadlesHangBelowTheirHooksAndAllSwingAgainWhenAnotherIsHung) {
    Open();
    ShelfPosition& hooks = *PositionOfKind(kScoops);
    ASSERT_TRUE(Place(*ItemOfKind(kScoops)));
    engine_.StepSeconds(1.5);  // the first swing is over
    // For ladles listItem holds the hanger, with the ladle beneath it in the hierarchy; for a bowl
    // it holds the item's own object. The swing is therefore read from the hanger's angle.
    engine::Object& first = *hooks.listItem[0];
    EXPECT_NEAR(first.Euler().z, 0, 0.01f);
    ShelfItem& second = *ItemOfKind(kScoops);
    ASSERT_TRUE(CarryTo(second, AreaCentre(hooks)));
    child.Release();
    // With an arc of 0.3 s, kFlight is 0.3 * 1.4 + 0.05 = 0.47 s. Adding 0.28 and 0.05 gives 0.80
    // s after the release, early enough in the swing for the angle to be clearly above 5 degrees.
    engine_.StepSeconds(kFlight + 0.28 + 0.05);  // landed, dipped, swinging
    EXPECT_GT(std::abs(first.Euler().z), 5) << "the first ladle swings with the new one";
    engine_.StepSeconds(1.5);
    for (size_t k = 0; k < 2; ++k) {
        engine::Object& hanger = *hooks.listItem[k];
        // The hanger itself sits in the slot and the ladle kHangDrop below it, so the two are
        // measured separately.
        const engine::Vec3 slot = hooks.listPosition[k]->Position();
        EXPECT_LT(engine::Distance(hanger.Position(), slot), 0.01f) << "hanger " << k;
        EXPECT_NEAR(hanger.Euler().z, 0, 0.01f);
        const ShelfItem* ladle = hanger.GetComponentInChildren<ShelfItem>(true);
        ASSERT_NE(ladle, nullptr);
        EXPECT_NEAR(ladle->Owner().Position().y, slot.y - ShelfPosition::kHangDrop, 0.01f);
    }
}

// A full place refuses the item: it goes on to the next place of its kind it touches, or back.
TEST_F(ShelfSceneTest, AFullPlaceHandsTheItemToTheNextOfItsKindItTouchesElseItFliesBack) {
    struct Case {
        const char* what;
        bool secondMat;
    };
    for (const Case c : {Case{"a second bowl mat beside the first", true}, Case{"no other mat", false}}) {
        SCOPED_TRACE(c.what);
        shelf_layout::Layout layout = shelf_layout::Default();
        layout.items.push_back(layout.items[3]);       // a third bowl
        layout.items.back().place = {-3.5f, 2.9f, 0};  // off the tray, on the free wall
        layout.items.back().angle = 0;
        if (c.secondMat) {
            // The copy keeps the first mat's kind but has a single slot, and it goes to the end of
            // the list, so Position(1) remains the first mat and back() finds the second.
            shelf_layout::Spot mat = layout.spots[1];
            mat.place.x += 1.2f;  // overlaps the first mat's right end
            mat.slots = {{0, 0.33f, 0}};
            layout.spots.push_back(mat);
        }
        OpenVariant(layout);
        ShelfPosition& first = Position(1);
        // Onto the first mat's left end, clear of the second.
        const engine::Vec2 firstOnly = AreaCentre(first) + engine::Vec2{-0.9f, 0};
        // Fills both slots of the first mat, so that it has to refuse the third bowl.
        while (first.Count() < 2) {
            ASSERT_TRUE(CarryTo(*ItemOfKind(kBowls), firstOnly));
            child.Release();
            engine_.StepSeconds(kFlight);
        }
        ShelfItem& third = *ItemOfKind(kBowls);
        const engine::Vec3 home = third.Owner().Position();
        // Over the first mat, then on to where both lie: the first is touched first.
        ASSERT_TRUE(CarryTo(third, firstOnly));
        // The bowl goes from 0.9 left of the first mat's centre to 0.6 right of it. The second mat
        // is shifted by 1.2, so its centre is then 0.6 further on and the bowl touches both.
        ASSERT_TRUE(child.MoveTo(child.Pointer() + engine::Vec2{1.5f, 0}));
        child.HoldSteps();
        // listOver keeps contacts in the order they began, so the full mat comes first and the
        // bowl has to get past its refusal to reach the second.
        ASSERT_EQ(third.listOver.front().Get(), &first.Owner());
        if (c.secondMat)
            ASSERT_NE(std::find(third.listOver.begin(), third.listOver.end(),
                                engine::Ref<engine::Object>(&Scene()->listShelfPosition.back()->Owner())),
                      third.listOver.end());
        child.Release();
        engine_.StepSeconds(kFlight);
        // The refusal must leave the full mat as it was, both in its count and in its list.
        EXPECT_EQ(first.Count(), 2);
        EXPECT_EQ(first.listItem.size(), 2u);
        if (c.secondMat) {
            ShelfPosition& second = *Scene()->listShelfPosition.back();
            ASSERT_EQ(second.listItem.size(), 1u);
            EXPECT_EQ(second.listItem[0].Get(), &third.Owner());
        } else {
            EXPECT_LT(engine::Distance(third.Owner().Position(), home), 0.01f);
            EXPECT_TRUE(InputOn(third));
        }
    }
}

TEST_F(ShelfSceneTest, AnItemLyingOnItsPlaceIsTakenByAPressAndReleaseWithoutMoving) {
    Open();
    ShelfItem& cup = *ItemOfKind(kCups);
    ShelfPosition& stand = *PositionOfKind(kCups);
    // The cup is set down directly instead of being carried, and the short run lets physics report
    // the contact. The tap then has to work from a contact that began before the press.
    cup.Owner().SetPosition({AreaCentre(stand).x, AreaCentre(stand).y, 0});
    engine_.StepSeconds(0.1);
    ASSERT_EQ(cup.listOver.size(), 1u) << "in contact while lying";
    ASSERT_TRUE(child.Tap(cup.Owner()));
    EXPECT_EQ(stand.Count(), 1);
}

TEST_F(ShelfSceneTest, TheIdleHintBringsARandomItemForwardAndAPressPutsItBack) {
    Open();
    ShelfItem* shown = nullptr;
    ASSERT_TRUE(child.WaitUntil([&] {
        shown = Scene()->_nontouchObj.Get();
        return shown != nullptr && shown->_isNontouch;
    }));
    // Open has already run 1.05 s, so the idle time is counted from about the first second and not
    // from the load.
    EXPECT_GE(engine_->Time().UnscaledTime(), 1 + SceneMNG::kNonTouchSeconds);
    EXPECT_EQ(Order(*shown), ShelfItem::kFrontOrder);
    // Picks a kind other than the shown one, so the press lands on a different item and proves
    // that touching any other item also ends the hint.
    ShelfItem& other = *ItemOfKind(shown->nType == kPots ? kCups : kPots);
    ASSERT_TRUE(child.Press(other.Owner()));
    EXPECT_FALSE(shown->_isNontouch);
    EXPECT_EQ(Order(*shown), 3);
    EXPECT_EQ(shown->Owner().LocalScale().x, 1);
    child.Release();
}

TEST_F(ShelfSceneTest, TheLastItemEndsTheSceneTrayAwayPraiseAndTheHubWithTheClearedActivity) {
    Open();
    PlaceAll();
    // Place has already waited out the last flight, so the scene must be in its finish state
    // without further steps.
    ASSERT_EQ(Scene()->_state, State::Finish);
    for (const auto& position : Scene()->listShelfPosition)
        EXPECT_TRUE(position->IsFull());
    engine::Object& tray = *Scene()->transformTray;
    engine::Object& praise = *Scene()->particlesPut[4];
    EXPECT_FALSE(praise.ActiveSelf());
    // After the wait and one horizontal move the tray is away and the praise has begun, but the
    // load must not have started yet.
    engine_.StepSeconds(ShelfScene::kFinishWait + CommonOwn::HORIZONTAL_MOVE_TIME);
    EXPECT_NEAR(tray.Position().x, ShelfScene::kTrayAwayX, 0.01f);
    EXPECT_TRUE(praise.ActiveSelf());
    EXPECT_FALSE(CommonOwn::SCENE_LOADING) << "the praise plays out first";
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == ShelfScene::kHubScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, ShelfScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    EXPECT_TRUE(DataMNG::Instance().isCleanShelf);
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(store_->GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_FALSE(saved.isCleanShelf) << "the hub saves it, not the shelf";
}

TEST_F(ShelfSceneTest, SkipHandsOverLikeTheFinishAndBackDoesNot) {
    // The two buttons belong to the UI, so input has to be fed to it before TapUi can reach them.
    engine::FeedUiFromInput(*engine_);
    struct Case {
        const char* button;
        bool clear;
    };
    for (const Case c : {Case{"SkipButton", true}, Case{"BackButton", false}}) {
        SCOPED_TRACE(c.button);
        // The first case ends in a scene change, whose loading screen must be down before the
        // shelf is opened again.
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        // These values outlive the scene. Without the reset, the clear left by Skip would still be
        // there when Back is checked.
        DataMNG::ResetHandOverValues();
        DataMNG::Instance().isCleanShelf = false;
        Open();
        ASSERT_TRUE(child.TapUi(*engine_->Find(c.button)));
        ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == ShelfScene::kHubScene; }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        EXPECT_EQ(DataMNG::STAGE_FROM, ShelfScene::kSceneIndex);
        EXPECT_EQ(DataMNG::Instance().isCleanShelf, c.clear);
    }
}

}  // namespace
}  // namespace lumeko::testing
