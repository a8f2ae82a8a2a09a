#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/core/data_mng.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "tests/game/rooms/playroom/tent_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

/// "tent" opened with the rope and hand in.
class TentTest : public TentActivityTest {
protected:
    void OpenTent() {
        Open(TentScene::kSceneName);
        ASSERT_TRUE(child.WaitUntil([this] { return !Tent().StepSequence().IsActive(); }));
    }
    TentRope& Rope() { return *Tent().rope; }
    engine::SkeletonAnimation& Door() { return *Tent().popup->animTent; }
    float FoldRate() { return Door().TrackTime(0) / Door().CurrentDuration(0); }
    TentFoldingArea& Area(int i) { return *Tent().popup->listFoldingArea.at(static_cast<std::size_t>(i)); }
    /// The rope tied by touch and the left flap's popup open.
    void ToLeftFlap() {
        OpenTent();
        ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
        tent_play::OpenFlap(child, 0);
    }
};

// A rope let go beside the tent flies home in 0.4 s and can be caught on the way; the guide hand
// comes back and the outline goes at once.
TEST_F(TentTest, ARopeLetGoBesideTheTentFliesHomeWithTheHand) {
    OpenTent();
    InOutObject& hand = *Tent().tamiHand;
    const Vec3 handHome = hand.Owner().Position();
    ASSERT_TRUE(child.Press(Rope().Owner()));
    EXPECT_TRUE(Tent().guide->Owner().ActiveInHierarchy());
    ASSERT_TRUE(child.MoveTo({2.5f, 2.0f}));
    child.Release();
    EXPECT_FALSE(Tent().guide->Owner().ActiveInHierarchy()) << "the outline goes at once";
    EXPECT_TRUE(InputOn(Rope().Owner())) << "catchable in flight";
    engine_.StepSeconds(TentRope::kReturnSeconds * 1.4 + 0.05);
    EXPECT_NEAR(engine::Distance(Rope().Owner().Position(), Rope()._posOrg), 0, 1e-3);
    engine_.StepSeconds(0.3);
    EXPECT_NEAR(engine::Distance(hand.Owner().Position(), handHome), 0, 1e-3) << "the hand is back";
    EXPECT_EQ(Tent().nStep, 1);
}

// On the tent the rope ties it: the tent straightens, the rope goes, and the left flap's popup
// opens 3 s later with the door at rest and unmirrored.
TEST_F(TentTest, TheRopeOnTheTentTiesItAndTheLeftFlapsPopupOpens) {
    OpenTent();
    ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
    EXPECT_EQ(Tent().nStep, 2);
    EXPECT_EQ(Tent().animationTent->CurrentAnimationName(0), "tent/fix");
    EXPECT_FALSE(Rope().Owner().ActiveSelf());
    EXPECT_FALSE(Tent().guide->Owner().ActiveInHierarchy());
    engine_.StepSeconds(2.9);
    EXPECT_FALSE(Tent().popup->Owner().ActiveSelf()) << "3 s before the popup";
    tent_play::OpenFlap(child, 0);
    EXPECT_EQ(Tent().popup->Owner().LocalScale().x, 1);
    EXPECT_EQ(Door().Owner().LocalScale().x, 1);
    EXPECT_EQ(Tent().animationTent->CurrentAnimationName(0), "tent/idle_03");
}

// The fold follows the finger toward the door's middle only, a fifth of the fold per unit, and
// 3 units (60 %) do not yet zip; for the right flap the same leftward on the mirrored door.
TEST_F(TentTest, TheFoldFollowsTheDragTowardTheMiddleAndZipsOnlyPastThreeUnits) {
    ToLeftFlap();
    struct Case {
        float dx;
        float rate;
    };
    const Case left[] = {{-1.5f, 0}, {1.5f, 0.3f}, {3.0f, 0.6f}};
    const Case right[] = {{1.5f, 0}, {-2.0f, 0.4f}, {-3.0f, 0.6f}};
    for (int flap = 0; flap < 2; ++flap) {
        TentFoldingArea& area = Area(flap);
        for (const Case& c : flap == 0 ? left : right) {
            SCOPED_TRACE("flap " + std::to_string(flap) + " dx " + std::to_string(c.dx));
            ASSERT_TRUE(child.WaitForInput(area.Owner()));
            ASSERT_TRUE(child.Press(area.Owner()));
            const Vec3 at = area.Owner().LocalPosition();
            ASSERT_TRUE(child.MoveBy({c.dx, 0}, 0.1f));
            EXPECT_EQ(Door().CurrentAnimationName(0), "fold");
            EXPECT_NEAR(FoldRate(), c.rate, 0.02f);
            EXPECT_FALSE(area.isDone);
            EXPECT_EQ(area.Owner().LocalPosition(), at) << "the area never follows the finger";
            child.Release();
        }
        ASSERT_TRUE(child.WaitForInput(area.Owner()));
        ASSERT_TRUE(tent_play::DragFlap(child, area, flap == 0 ? 3.2f : -3.2f));
        EXPECT_TRUE(area.isDone);
        if (flap == 0)
            tent_play::OpenFlap(child, 1);
    }
}

// Let go before the zip, the flap unfolds at the speed it plays and takes no touch until it
// is open again; then the hint is armed.
TEST_F(TentTest, AFlapLetGoBeforeTheZipUnfoldsAtNormalSpeedUntouchable) {
    ToLeftFlap();
    TentFoldingArea& area = Area(0);
    ASSERT_TRUE(child.Press(area.Owner()));
    ASSERT_TRUE(child.MoveBy({3.0f, 0}, 0.1f));
    const float folded = Door().TrackTime(0);
    ASSERT_NEAR(folded, 0.6f * Door().CurrentDuration(0), 0.02f);
    child.Release();
    EXPECT_FALSE(InputOn(area.Owner()));
    engine_.StepSeconds(0.3);
    EXPECT_NEAR(Door().TrackTime(0), folded - 0.3f, 0.05f);
    EXPECT_FALSE(InputOn(area.Owner())) << "not until it is open again";
    EXPECT_FALSE(child.PressAt(child.GrabPoint(area.Owner())) && child.Holding());
    child.Release();
    ASSERT_TRUE(child.WaitUntil([&] { return InputOn(area.Owner()); }));
    EXPECT_EQ(Door().TrackTime(0), 0);
    EXPECT_TRUE(Tent().nonTouchSequence.IsActive());
}

// The zip forces the release: its put sound, then the zip sound; the fold plays on to its end,
// the popup closes, and the right flap's popup opens on the mirrored door at rest.
TEST_F(TentTest, AZipPlaysPutThenZipAndOpensTheMirroredDoorForTheRightFlap) {
    ToLeftFlap();
    ASSERT_TRUE(tent_play::DragFlap(child, Area(0), 3.4f));
    ASSERT_TRUE(Area(0).isDone);
    const auto effects = Effects();
    const auto put = std::find(effects.begin(), effects.end(), "playroom_5_curtain_put");
    const auto zip = std::find(effects.begin(), effects.end(), "playroom_5_curtain_zip");
    ASSERT_NE(put, effects.end());
    ASSERT_NE(zip, effects.end());
    EXPECT_LT(put - effects.begin(), zip - effects.begin());
    ASSERT_TRUE(child.WaitUntil([this] { return FoldRate() >= 1; }));
    tent_play::OpenFlap(child, 1);
    EXPECT_EQ(Door().Owner().LocalScale().x, -1);
    EXPECT_EQ(Door().CurrentAnimationName(0), "idle");
    EXPECT_TRUE(Area(0).Owner().ActiveSelf()) << "the left area stays shown";
    EXPECT_FALSE(InputOn(Area(0).Owner())) << "but takes no touch";
    EXPECT_EQ(Tent().animationTent->CurrentAnimationName(0), "tent/idle_04");
}

// A drag that reaches a zipped flap after its forced release changes nothing: the popup closes
// once and the next step is entered once, so the right flap's popup stays open.
TEST_F(TentTest, ADragAfterTheZipNeitherClosesThePopupAgainNorRepeatsTheStep) {
    ToLeftFlap();
    TentFoldingArea& area = Area(0);
    ASSERT_TRUE(child.Press(area.Owner()));
    ASSERT_TRUE(child.MoveBy({3.4f, 0}, 0.1f) || area.isDone);
    ASSERT_TRUE(area.isDone);
    const engine::Tween zip = area.ZipSequence();
    CommonControlObject& late = area;
    late.Dragged(nullptr);
    late.Dragged(nullptr);
    EXPECT_EQ(area.ZipSequence(), zip);
    if (child.PointerDown())
        child.Release();
    tent_play::OpenFlap(child, 1);
    engine_.StepSeconds(2);
    EXPECT_TRUE(Tent().popup->Owner().ActiveSelf()) << "closed a second time";
    EXPECT_EQ(Tent().nStep, 3);
}

// The last zip hands the activity back to the hub as done, with no play-time event.
TEST_F(TentTest, TheFinishHandsTheTentToTheHubWithoutAPlayTimeEvent) {
    OpenTent();
    const std::size_t before = Events().size();
    ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
    ASSERT_NO_FATAL_FAILURE(tent_play::ZipBoth(child));
    ASSERT_TRUE(child.WaitUntil([this] { return Tent().nStep == 4; }));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TentScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, TentScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    const auto events = Events();
    for (std::size_t i = before; i < events.size(); ++i)
        EXPECT_EQ(events[i].rfind("contents_playtime", 0), std::string::npos) << events[i];
}

// The rug under the tent is the chosen one; a number that names no rug lays the first.
TEST_F(TentTest, TheChosenRugLiesUnderTheTentAndAStrayNumberLaysTheFirst) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {-1, 0}, {3, 0}, {42, 0}};
    for (const auto& [chosen, shown] : cases) {
        SCOPED_TRACE("rugIndexProgress " + std::to_string(chosen));
        DataMNG::Instance().rugIndexProgress = chosen;
        Open(TentScene::kSceneName);
        EXPECT_EQ(Tent().rendererRug->GetSprite(), Tent().listSpriteRug.at(static_cast<std::size_t>(shown)));
    }
}

// Back leaves for the hub with the play time logged and the activity not done.
TEST_F(TentTest, BackLogsThePlayTimeAndLeavesUndone) {
    engine::FeedUiFromInput(*engine_);
    OpenTent();
    // The rug scene logged the activity's click; the tent logs none of its own.
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsClick(RugScene::kContentClick);
    engine::Object* back = engine_->Find(activity_buttons::kBackName);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(child.TapUi(*back));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TentScene::kHubScene); }));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), "contents_playtime_playroom_tent");
}

// The built scene passes its data check; each shortfall is reported naming its list.
TEST_F(TentTest, TheDataCheckNamesEachShortfall) {
    OpenTent();
    EXPECT_TRUE(CheckTentScene(Tent()).empty());
    struct Case {
        const char* list;
        void (*breakIt)(TentScene&);
    };
    const Case cases[] = {
        {"listSpriteRug", [](TentScene& s) { s.listSpriteRug.pop_back(); }},
        {"particles", [](TentScene& s) { s.particles.pop_back(); }},
        {"listFoldingArea", [](TentScene& s) { s.popup->listFoldingArea.pop_back(); }},
        {"listFoldingArea entry 0",
         [](TentScene& s) { std::swap(s.popup->listFoldingArea[0], s.popup->listFoldingArea[1]); }},
        {"arrow", [](TentScene& s) { s.arrow = nullptr; }},
        {"rope's touch input starts off",
         [](TentScene& s) {
             s.rope->Owner().GetComponent<Norvu::Module::Input::UserInput>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        OpenTent();
        c.breakIt(Tent());
        const auto problems = CheckTentScene(Tent());
        ASSERT_FALSE(problems.empty());
        EXPECT_TRUE(Names(problems, c.list)) << problems.front();
    }
}

}  // namespace
}  // namespace lumeko::testing
