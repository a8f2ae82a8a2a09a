#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/input_feed.h"
#include "tests/game/rooms/bathroom/hanging_fixture.h"

namespace lumeko::testing {
namespace {

class HangingSceneTest : public HangingTest {};

TEST_F(HangingSceneTest, TheShippedLayoutHasAClothForEveryHangerAndOnlyTheTopClothesAreLive) {
    // The capture starts before Open so that lines logged while the scene loads are caught too.
    LogCapture log;
    Open();
    HangingScene& scene = *Scene();
    EXPECT_TRUE(scene.DataShortfalls().empty());
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("HangingScene:"), std::string::npos) << line;
    EXPECT_EQ(scene._state, State::Hanging);
    // Only the cloth at index 0 of each basket takes touches; the ones after it wait until it has
    // left the list.
    for (const auto& basket : scene.listBasket)
        for (size_t c = 0; c < basket->listCloth.size(); ++c)
            EXPECT_EQ(InputOn(*basket->listCloth[c]), c == 0) << "cloth " << c;
    EXPECT_FALSE(scene.sun->_collider2D->Enabled());
    EXPECT_EQ(scene.sun->rendererSunLight->GetColor().a, 0);
}

// Each broken list is named in the log, and the scene can still be played to the hub.
TEST_F(HangingSceneTest, AShortListIsALogLineNamingItAndTheLineStillEnds) {
    // One way to break the layout and the log line expected for it. The lambdas capture nothing,
    // which is what lets them be stored as plain function pointers.
    struct Case {
        const char* what;
        void (*breakIt)(hanging_layout::Layout&);
        const char* line;
    };
    const Case cases[] = {
        {"a cloth missing", [](hanging_layout::Layout& l) { l.baskets[1].clothes.pop_back(); },
         "listBasket holds 5 clothes for 6 hangers"},
        {"a hanger missing", [](hanging_layout::Layout& l) { l.hangers.pop_back(); },
         "listBasket holds 6 clothes for 5 hangers"},
        {"two effects", [](hanging_layout::Layout& l) { l.particles = 2; }, "particles has 2 effects of 3"},
        {"no baskets", [](hanging_layout::Layout& l) { l.baskets.clear(); }, "listBasket has no baskets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended with a change to the hub, so its loading screen may still be up;
        // the next variant is loaded only once that has gone.
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        hanging_layout::Layout layout = hanging_layout::Default();
        c.breakIt(layout);
        LogCapture log;
        OpenVariant(layout);
        EXPECT_TRUE(log.Contains(c.line));
        // HangAll stops when either clothes or hangers run out. With 5 clothes one hanger stays
        // free, with 5 hangers one cloth stays in its basket, and with no baskets nothing is hung
        // at all; the scene must reach the hub in each case.
        HangAll();
        EXPECT_TRUE(child.WaitUntil([this] { return OnHub(); })) << "the scene ends";
    }
}

TEST_F(HangingSceneTest, ACarriedClothHangsOnlyOnAFreeHangerAndElseFliesBackUpright) {
    Open();
    HangingBasket& basket = Basket(0);
    HangingCloth& first = *basket.listCloth[0];
    HangingCloth& second = *basket.listCloth[1];
    const engine::Vec3 home = first.Owner().Position();

    // Let go in the empty sky: back to where it lay, tilt and order as before.
    ASSERT_TRUE(CarryTo(first, {0, -0.3f}));
    // Steps a little past the return flight, so the position is read after the cloth has landed.
    engine_.StepSeconds(HangingCloth::kReturnSeconds + 0.1);
    EXPECT_NEAR((first.Owner().Position() - home).Length(), 0, 0.01f);
    EXPECT_FALSE(first.IsHung());

    ASSERT_TRUE(HangNext(basket, Hanger(2)));
    EXPECT_TRUE(first.IsHung());
    EXPECT_EQ(first.Owner().Parent(), &Hanger(2).Owner()) << "it swings with its hanger";
    EXPECT_NEAR((first.Owner().Position().XY() - UnderHook(Hanger(2))).Length(), 0, 0.01f);
    EXPECT_FALSE(InputOn(first));
    EXPECT_TRUE(InputOn(second)) << "the basket's next cloth can be taken at once";
    EXPECT_EQ(first._renderingObject->GetAnimationName(), "idle");
    // A hung cloth leaves its basket's list, which makes the second cloth the new front.
    EXPECT_EQ(basket.listCloth.front().Get(), &second);

    // The taken hanger refuses the next cloth.
    const engine::Vec3 secondHome = second.Owner().Position();
    // The cloth is let go right where a free hanger would take it, so only the hanger being taken
    // can explain the refusal.
    ASSERT_TRUE(CarryTo(second, UnderHook(Hanger(2))));
    engine_.StepSeconds(HangingCloth::kReturnSeconds + 0.1);
    EXPECT_FALSE(second.IsHung());
    EXPECT_NEAR((second.Owner().Position() - secondHome).Length(), 0, 0.01f);
    EXPECT_EQ(Scene()->_state, State::Hanging);
}

TEST_F(HangingSceneTest, AClothCaughtOnItsWayBackStaysWhereItWasCaughtAndUpright) {
    Open();
    HangingCloth& cloth = *Basket(1).listCloth[0];
    ASSERT_TRUE(CarryTo(cloth, {0, -1.0f}));
    // Short enough to leave the cloth in mid-flight; the next check confirms that its return is
    // still running before it is caught.
    engine_.StepSeconds(0.1);
    ASSERT_TRUE(cloth.seqGoBack.IsActive());
    ASSERT_TRUE(child.Press(cloth.Owner()));
    const engine::Vec3 caught = cloth.Owner().Position();
    child.Hold(20);
    EXPECT_NEAR((cloth.Owner().Position() - caught).Length(), 0, 0.01f);
    EXPECT_NEAR(cloth.pivot->LocalEuler().z, 0, 0.01f);
    child.Release();
    engine_.StepSeconds(HangingCloth::kReturnSeconds + 0.1);
    // The second return must end at the cloth's original place, not at the point where it was
    // caught.
    EXPECT_NEAR((cloth.Owner().Position() - cloth._posOrg).Length(), 0, 0.01f);
}

TEST_F(HangingSceneTest, TheIdleHintPulsesOnlyBasketsThatStillHoldClothes) {
    Open();
    // Three clothes go from the first basket to hangers 0, 1 and 2; from here on that basket must
    // not be hinted.
    for (size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(HangNext(Basket(0), Hanger(i)));
    std::set<HangingBasket*> pulsed;
    for (int cycle = 0; cycle < 6; ++cycle) {
        // Cleared before each cycle so that a hint left from the last one is not counted again. A
        // cycle without a hint puts a null in the set, which then fails the comparison below.
        Scene()->hintBasket = nullptr;
        engine_.StepSeconds(4.9);
        pulsed.insert(Scene()->hintBasket.Get());
    }
    EXPECT_EQ(pulsed, std::set<HangingBasket*>{&Basket(1)});
}

// Six hangers, six clothes: the sun's crossing meets each hung cloth once, dries it, and its
// sixth contact ends the scene well before the crossing would.
TEST_F(HangingSceneTest, EveryClothHungThenTheSunDriesThemAndItsSixthContactEndsTheScene) {
    Open();
    HangAll();
    ASSERT_EQ(Scene()->_state, State::Finish);
    HangingSun& sun = *Scene()->sun;
    ASSERT_TRUE(child.WaitUntil([&sun] { return sun.IsLeaving(); }));
    EXPECT_EQ(sun._count, HangingSun::kContactsToLeave);
    for (const auto& hanger : Scene()->listHanger)
        EXPECT_TRUE(hanger->isDone);
    // 3.5 s of praise after the leaving starts, not after the sun's 2 s move.
    const unsigned loads = CommonOwn::SCENE_LOADS_BEGUN;
    // The two steps bracket the praise time: the first stops 0.2 s short of it with no load begun,
    // the second ends 0.2 s after it, and by then one load must have started.
    engine_.StepSeconds(HangingScene::kPraiseSeconds - 0.2);
    EXPECT_EQ(CommonOwn::SCENE_LOADS_BEGUN, loads);
    engine_.StepSeconds(0.4);
    EXPECT_EQ(CommonOwn::SCENE_LOADS_BEGUN, loads + 1);
    EXPECT_EQ(DataMNG::STAGE_FROM, HangingScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(HangingSceneTest, HungClothesDryOnceWhenTheLightReachesThem) {
    Open();
    HangAll();
    HangingSun& sun = *Scene()->sun;
    ASSERT_TRUE(child.WaitUntil([&sun] { return sun.IsLeaving(); }));
    int dried = 0;
    for (const auto& hanger : Scene()->listHanger)
        for (HangingCloth* cloth : hanger->Owner().GetComponentsInChildren<HangingCloth>()) {
            // Hung clothes are children of their hangers, so they are found there and no longer
            // through the baskets. A cloth adds 1 only if the light reached it, and each of those
            // must be playing its dry animation.
            dried += cloth->bLight ? 1 : 0;
            if (cloth->bLight)
                EXPECT_EQ(cloth->_renderingObject->GetAnimationName(), "dry");
        }
    EXPECT_EQ(dried, 6);
}

// The light drawn too short to reach the line: the crossing ends and the scene still leaves.
TEST_F(HangingSceneTest, ASunThatTouchesTooLittleStillEndsTheSceneWhenItsCrossingEnds) {
    hanging_layout::Layout layout = hanging_layout::Default();
    layout.lightArea = {0.3f, 0.3f};
    layout.lightAreaOffset = {0, 0};
    OpenVariant(layout);
    HangAll();
    HangingSun& sun = *Scene()->sun;
    // Stops half a second before the entry, one more second and the crossing have all passed. The
    // sun must still be short of its contacts and not leaving, which shows that the end of the
    // crossing is what sends it off.
    engine_.StepSeconds(HangingSun::kEntrySeconds + 1 + HangingSun::kCrossSeconds - 0.5);
    EXPECT_LT(sun._count, HangingSun::kContactsToLeave);
    EXPECT_FALSE(sun.IsLeaving());
    ASSERT_TRUE(child.WaitUntil([&sun] { return sun.IsLeaving(); }));
    EXPECT_TRUE(child.WaitUntil([this] { return OnHub(); }));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(HangingSceneTest, SkipHandsOverIndexEightClearedAndBackUncleared) {
    engine::FeedUiFromInput(*engine_);
    struct Case {
        const char* button;
        bool clear;
    };
    for (const Case& c : {Case{"SkipButton", true}, Case{"BackButton", false}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        // These values are static and outlast a scene. Without the reset, the Back case could read
        // the index and the cleared flag left by the Skip case.
        DataMNG::ResetHandOverValues();
        Open();
        ASSERT_TRUE(child.TapUi(*engine_->Find(c.button)));
        ASSERT_TRUE(child.WaitUntil([this] { return OnHub(); }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        EXPECT_EQ(DataMNG::STAGE_FROM, HangingScene::kSceneIndex);
    }
}

}  // namespace
}  // namespace lumeko::testing
