#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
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

/// "rug" opened, its brush, pan and hand in.
class RugTest : public TentActivityTest {
protected:
    void OpenRug() {
        Open(RugScene::kSceneName);
        ASSERT_TRUE(child.WaitUntil([this] { return !Rug().StepSequence().IsActive(); }));
    }
    RugDust& Dust(int i) { return *Rug().listDust.at(static_cast<std::size_t>(i)); }
    Vec3 Pan() { return Rug().dustPan->Owner().Position(); }
    RugBrush& Brush() { return *Rug().brush; }
    engine::Object& Head() { return Brush().collision->Owner(); }
    /// The brush placed (not held) with its head over `at`.
    void RestBrushAt(Vec2 at) {
        const Vec3 from = Head().Position() - Brush().Owner().Position();
        Brush().Owner().SetPosition(Vec3{at, 0} - from);
    }
    bool ColliderOn(RugDust& dust) { return dust._collider && dust._collider->Enabled(); }
    /// The brush held with its head just beside `pile`, touching no dust on the way.
    void HoldBrushBeside(Vec2 pile) {
        RestBrushAt(pile + Vec2{0, 1.2f});
        engine_.Step(2);
        ASSERT_TRUE(Brush().collision->listOver.empty());
        ASSERT_TRUE(child.Press(Brush().Owner()));
    }
};

// A pile one unit or nearer goes into the pan on one sweep; a farther one moves a unit a sweep
// and the last sweep covers what is left; in the pan it belongs to the pan.
TEST_F(RugTest, EachSweepMovesAPileOneUnitTowardThePanAndTheLastOneIntoIt) {
    OpenRug();
    struct Case {
        float distance;
        std::vector<float> leftAfterEach;
    };
    const Case cases[] = {{1.0f, {0}}, {0.4f, {0}}, {2.5f, {1.5f, 0.5f, 0}}, {3.0f, {2, 1, 0}}};
    int pile = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        RugDust& dust = Dust(pile++);
        dust.Owner().SetPosition(Pan() + Vec3{-c.distance, 0, 0});
        for (float left : c.leftAfterEach) {
            ASSERT_EQ(dust.nState, 0);
            dust.SweepAway();
            EXPECT_FALSE(ColliderOn(dust)) << "off while it moves";
            engine_.StepSeconds(RugDust::kMoveSeconds + 0.05);
            EXPECT_NEAR(engine::Distance(dust.Owner().Position(), Pan()), left, 1e-3);
        }
        EXPECT_EQ(dust.nState, 2);
        EXPECT_FALSE(ColliderOn(dust));
        EXPECT_EQ(dust.Owner().Parent(), &Rug().dustPan->Owner());
        dust.SweepAway();  // a pile in the pan stays there
        EXPECT_FALSE(dust.Move().IsActive());
    }
}

// Held still over a pile the brush pushes it once; only when the pile's half-second move has
// ended and its collider is back does the next contact push it again.
TEST_F(RugTest, AHeldBrushPushesAMovingPileAgainOnlyAfterItsMoveEnds) {
    OpenRug();
    RugDust& dust = Dust(0);
    const Vec3 start = dust.Owner().Position();
    const Vec3 toward = (Pan() - start) / engine::Distance(start, Pan());
    ASSERT_NO_FATAL_FAILURE(HoldBrushBeside(start.XY()));
    ASSERT_TRUE(child.MoveTo(start.XY() + tent_play::HeadGrab(child), 0.3f));
    ASSERT_TRUE(child.WaitUntil([&] { return dust.Move().IsActive(); }));
    child.Hold(24);  // 0.4 s of the move, the head still over the pile
    EXPECT_TRUE(dust.Move().IsActive());
    EXPECT_FALSE(ColliderOn(dust));
    ASSERT_TRUE(child.WaitUntil([&] { return !dust.Move().IsActive(); }));
    EXPECT_NEAR(engine::Distance(start, dust.Owner().Position()), 1, 1e-3) << "one push in the move";
    // The head is 1.4 wide: the pile a unit on still lies under it and is pushed again.
    ASSERT_TRUE(child.WaitUntil([&] { return dust.Move().IsActive(); }));
    ASSERT_TRUE(child.WaitUntil([&] { return !dust.Move().IsActive(); }));
    EXPECT_NEAR(engine::Dot(dust.Owner().Position() - start, toward), 2, 1e-3);
    child.Release();
}

// A brush that is not held sweeps nothing, however long its head lies on the dust.
TEST_F(RugTest, ABrushThatIsNotHeldSweepsNothing) {
    OpenRug();
    RugDust& dust = Dust(2);
    const Vec3 start = dust.Owner().Position();
    RestBrushAt(start.XY());
    engine_.StepSeconds(1);
    ASSERT_FALSE(Brush().collision->listOver.empty()) << "the head does touch the pile";
    EXPECT_EQ(dust.Owner().Position(), start);
    EXPECT_EQ(dust.nState, 0);
    EXPECT_TRUE(ColliderOn(dust));
}

// With two piles under the head, the press sweeps the one that started touching last.
TEST_F(RugTest, OfTwoTouchingPilesOnlyTheLastToTouchIsPushed) {
    OpenRug();
    RugDust& first = Dust(0);
    RugDust& last = Dust(1);
    const Vec2 at = first.Owner().Position().XY();
    RestBrushAt(at);
    engine_.Step(4);
    last.Owner().SetPosition(Vec3{at + Vec2{0.3f, 0}, 0});
    engine_.Step(4);
    ASSERT_EQ(Brush().collision->listOver.size(), 2u);
    const Vec3 firstAt = first.Owner().Position();
    ASSERT_TRUE(child.Press(Brush().Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return first.Move().IsActive() || last.Move().IsActive(); }));
    EXPECT_TRUE(last.Move().IsActive());
    EXPECT_FALSE(first.Move().IsActive());
    EXPECT_EQ(first.Owner().Position(), firstAt);
    child.Release();
}

// One sweep motion at a time: a push while "sweep" plays neither restarts it nor starts a second
// brush sound; the dust cloud blows while it plays and stops with it.
TEST_F(RugTest, ASweepWhileTheSweepPlaysNeitherRestartsItNorDoublesTheSound) {
    OpenRug();
    RugDust& dust = Dust(0);
    RenderingObject& look = *Brush()._rendering;
    ASSERT_NO_FATAL_FAILURE(HoldBrushBeside(dust.Owner().Position().XY()));
    ASSERT_TRUE(child.MoveTo(dust.Owner().Position().XY() + tent_play::HeadGrab(child), 0.3f));
    ASSERT_TRUE(child.WaitUntil([&] { return look.GetAnimationName() == "sweep"; }));
    EXPECT_EQ(Brush().particle->rateOverTime, RugBrush::kDustRate);
    child.Hold(12);
    const float played = look._skeletonAnimation->TrackTime(0);
    ASSERT_GT(played, 0.15f);
    // Another pile slips under the head mid-sweep.
    Dust(1).Owner().SetPosition(Head().Position());
    ASSERT_TRUE(child.WaitUntil([&] { return Dust(1).Move().IsActive(); }));
    EXPECT_EQ(look.GetAnimationName(), "sweep");
    EXPECT_GE(look._skeletonAnimation->TrackTime(0), played) << "not restarted";
    const auto effects = Effects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), std::string("playroom_5_brush")), 1);
    ASSERT_TRUE(child.WaitUntil([&] { return look.GetAnimationName() == "idle"; }));
    EXPECT_EQ(Brush().particle->rateOverTime, 0);
    child.Release();
}

// The rug bar comes only once the last pile has landed in the pan, and the piles leave with it.
TEST_F(RugTest, TheRugStepStartsWhenTheLastPileLandsAndThePilesLeaveWithThePan) {
    OpenRug();
    for (const auto& dust : Rug().listDust) {
        dust->Owner().SetPosition(Pan() + Vec3{-0.5f, 0, 0});
        dust->SweepAway();
    }
    engine_.StepSeconds(RugDust::kMoveSeconds - 0.1);
    EXPECT_EQ(Rug().nStep, 1) << "the piles are still on their way";
    engine_.StepSeconds(0.15);
    ASSERT_EQ(Rug().nStep, 2);
    EXPECT_FALSE(InputOn(Brush().Owner())) << "the brush is let go";
    ASSERT_TRUE(child.WaitUntil([this] { return !Rug().StepSequence().IsActive(); }));
    for (const auto& dust : Rug().listDust)
        EXPECT_LT(dust->Owner().Position().y, -3.6f) << dust->Owner().Name() << " left with the pan";
    for (const auto& sticker : Rug().listSticker)
        EXPECT_TRUE(InputOn(*sticker)) << sticker->Name();
}

/// In the rug step: every pile swept by touch and the bar in.
class RugChoiceTest : public RugTest {
protected:
    void SetUp() override {
        OpenRug();
        ASSERT_NO_FATAL_FAILURE(tent_play::SweepAll(child));
        ASSERT_TRUE(child.WaitUntil([this] { return Rug().nStep == 2 && !Rug().StepSequence().IsActive(); }));
    }
};

// A rug let go off the spot flies back to the bar in 0.3 s, untouchable on the way, and the
// spot's outline goes at once.
TEST_F(RugChoiceTest, ARugLetGoOffTheSpotFliesBackAndTheOutlineGoesAtOnce) {
    RugStcker& rug = tent_play::Sticker(1);
    ASSERT_TRUE(child.Press(rug.Owner()));
    EXPECT_TRUE(Rug().rugGuide->Owner().ActiveInHierarchy()) << "the outline shows while a rug is held";
    ASSERT_TRUE(child.MoveTo({-2.0f, 2.6f}));
    child.Release();
    EXPECT_FALSE(Rug().rugGuide->Owner().ActiveInHierarchy());
    EXPECT_FALSE(InputOn(rug.Owner()));
    engine_.StepSeconds(RugStcker::kReturnSeconds - 0.05);
    EXPECT_FALSE(InputOn(rug.Owner())) << "not catchable in flight";
    engine_.StepSeconds(0.1);
    EXPECT_TRUE(InputOn(rug.Owner()));
    EXPECT_NEAR(engine::Distance(rug.Owner().LocalPosition(), rug._localPosOrg), 0, 1e-3);
    EXPECT_NEAR(rug.Owner().LocalScale().x, 1, 1e-3);
    EXPECT_EQ(Rug().nStep, 2);
}

// The rug let go on the spot lies there; no other rug can be taken, the choice is handed on
// unsaved, and the tent scene follows.
TEST_F(RugChoiceTest, TheRugLaidOnTheSpotIsTheOneHandedToTheTent) {
    RugStcker& rug = tent_play::Sticker(2);
    const engine::Sprite real = rug.spriteReal;
    ASSERT_NO_FATAL_FAILURE(tent_play::LayRug(child, 2));
    EXPECT_EQ(Rug().nStep, 3);
    EXPECT_EQ(DataMNG::Instance().rugIndexProgress, 2);
    EXPECT_EQ(Rug().rugGuide->GetSprite(), real);
    EXPECT_TRUE(Rug().rugGuide->Owner().ActiveInHierarchy());
    for (int other : {0, 1})
        EXPECT_FALSE(InputOn(tent_play::Sticker(other).Owner())) << "rug " << other;
    DataMNG saved;
    ASSERT_TRUE(DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved));
    EXPECT_EQ(saved.rugIndexProgress, 0) << "the rug scene does not save";
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(RugScene::kNextScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the rug scene has no index of its own";
}

// The scene's start logs the activity's content click; back logs the play time and leaves for
// the hub, skip goes on to the tent; neither changes the chosen rug.
TEST_F(RugTest, CornerButtonsLeaveForTheHubAndTheTent) {
    struct Case {
        const char* button;
        const char* target;
        bool clear;
        const char* lastEvent;
    };
    const Case cases[] = {
        {activity_buttons::kBackName, RugScene::kHubScene, false, "contents_playtime_playroom_tent"},
        {activity_buttons::kSkipName, RugScene::kNextScene, true, "contents_click_playroom_tent"}};
    engine::FeedUiFromInput(*engine_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DataMNG::Instance().rugIndexProgress = 1;
        OpenRug();
        const auto events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_NE(std::find(events.begin(), events.end(), "contents_click_playroom_tent"), events.end());
        engine::Object* button = engine_->Find(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(child.TapUi(*button));
        ASSERT_TRUE(child.WaitUntil([&] { return SceneIs(c.target); }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        EXPECT_EQ(Events().back(), c.lastEvent);
        EXPECT_EQ(DataMNG::Instance().rugIndexProgress, 1);
    }
}

// The built scene passes its data check; each shortfall is reported naming its list.
TEST_F(RugTest, TheDataCheckNamesEachShortfall) {
    OpenRug();
    EXPECT_TRUE(CheckRugScene(Rug()).empty());
    struct Case {
        const char* list;
        void (*breakIt)(RugScene&);
    };
    const Case cases[] = {
        {"listDust", [](RugScene& s) { s.listDust.clear(); }},
        {"stickers", [](RugScene& s) { s.stickerBar->stickers.pop_back(); }},
        {"listSticker", [](RugScene& s) { s.listSticker.pop_back(); }},
        {"rug index", [](RugScene& s) { dynamic_cast<RugStcker&>(*s.stickerBar->stickers[1]).index = 0; }},
        {"rugGuide", [](RugScene& s) { s.rugGuide = nullptr; }},
        {"particles", [](RugScene& s) { s.particles.clear(); }},
        {"input starts on",
         [](RugScene& s) {
             s.listSticker[0]->GetComponent<Norvu::Module::Input::UserInput>()->SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        OpenRug();
        c.breakIt(Rug());
        const auto problems = CheckRugScene(Rug());
        ASSERT_FALSE(problems.empty());
        EXPECT_TRUE(Names(problems, c.list)) << problems.front();
    }
}

}  // namespace
}  // namespace lumeko::testing
