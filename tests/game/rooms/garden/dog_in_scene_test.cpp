#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/ui/input_feed.h"
#include "game/core/sketch_book_object.h"
#include "tests/game/rooms/garden/dog_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

dog_in_layout::Layout OneWeb() {
    dog_in_layout::Layout layout = dog_in_layout::Default();
    layout.webs = {{{0, 0.5f, 0}, 1.0f}};
    return layout;
}

class DogInTest : public DogTest {
protected:
    SpiderWeb& Web(size_t i) { return *In().listWeb.at(i); }
    /// Presses the duster and lets the press scale settle; returns the pointer's offset from the head.
    void HoldDuster() {
        ASSERT_TRUE(child.WaitForInput(Duster().Owner()));
        ASSERT_TRUE(child.Press(Duster().Owner()));
        child.Hold(15);
    }
    /// Aims the head again after each leg: the drag takes the tool along only from its first movement.
    bool HeadTo(Vec2 head) {
        for (int leg = 0; leg < 4 && (Duster().HeadPoint() - head).Length() > 0.02f; ++leg)
            if (!child.MoveTo(head + (child.Pointer() - Duster().HeadPoint()), 0.15f))
                return false;
        return true;
    }
};

// The duster takes the web only by touching it while pressed; the centre follows the head within
// 1.8, snaps past it with one pull counted and a stage shown, lets the duster go and rests at
// the centre again; touching it again takes it back; a release keeps it for the next drag.
TEST_F(DogInTest, TheDusterGrabsPullsAndSnapsAWeb) {
    OpenIn(OneWeb());
    SpiderWeb& web = Web(0);
    const Vec2 rest = web.Owner().Position().XY();
    ASSERT_NO_FATAL_FAILURE(HoldDuster());
    EXPECT_FALSE(Duster()._webHit) << "pressed away from the web";

    ASSERT_TRUE(HeadTo(rest + Vec2{0.3f, 0}));
    ASSERT_TRUE(child.WaitUntil([&] { return Duster()._webHit.Get() == &web; }));
    ASSERT_TRUE(HeadTo(rest + Vec2{1.5f, -0.4f}));
    child.Hold(2);
    const Vec3 held = web.mesh->Vertices()[SpiderWeb::kCentre];
    EXPECT_NEAR(held.x, Duster().HeadPoint().x - rest.x, 1e-3) << "the centre follows the head";
    EXPECT_NEAR(held.y, Duster().HeadPoint().y - rest.y, 1e-3);
    EXPECT_EQ(web.distance, 0);
    EXPECT_EQ(web.renderer->GetTexture(), web.material[0]);

    ASSERT_TRUE(HeadTo(rest + Vec2{1.95f, -0.4f}));
    child.Hold(1);
    EXPECT_EQ(web.distance, 1) << "past 1.8 the web snaps";
    EXPECT_EQ(web._maxIndex, 1);
    EXPECT_EQ(web.renderer->GetTexture(), web.material[1]);
    EXPECT_FALSE(Duster()._webHit) << "a stage event lets the duster go";
    EXPECT_EQ(Duster()._removeCount, 1);
    EXPECT_NEAR(web.mesh->Vertices()[SpiderWeb::kCentre].Length(), 0, 1e-4) << "re-centred";
    EXPECT_TRUE(web.isMove) << "held again at rest, ready for the next grab";

    ASSERT_TRUE(HeadTo(rest + Vec2{0.2f, 0.2f}));
    ASSERT_TRUE(child.WaitUntil([&] { return Duster()._webHit.Get() == &web; }))
        << "touched again, taken again";
    child.Release();
    EXPECT_EQ(Duster()._webHit.Get(), &web) << "a release does not let go";

    // The next drag pulls that web wherever it starts.
    engine_.StepSeconds(0.3);
    ASSERT_TRUE(child.Press(Duster().Owner()));
    child.Hold(15);
    ASSERT_TRUE(HeadTo(rest + Vec2{0, -2.2f}));
    child.Hold(1);
    EXPECT_EQ(web.distance, 2);
    EXPECT_EQ(web.renderer->GetTexture(), web.material[2]);
    child.Release();
}

// The pull rule itself on a bare web, step by step.
TEST_F(DogInTest, AWebRelaxesWhenFreeTearsAtEveryPullAndIgnoresCallsOnceGone) {
    engine::Object& object = engine_->CreateObject("web");
    auto& web = object.AddComponent<SpiderWeb>();
    web.material.assign(4, nullptr);
    web.Init({});
    ASSERT_TRUE(web.mesh);
    int events = 0;
    const auto count = [&events] { ++events; };
    struct Step {
        Vec2 point;
        float centreX;  // where the centre vertex ends, x (y stays 0)
        bool held;
        float distance;
        int events;
    };
    const Step steps[] = {
        {{1.0f, 0}, 0, false, 0, 0},              // free and too far to grab: stays at rest
        {{0.7f, 0}, 0.7f, true, 0, 0},            // within 0.75: grabbed
        {{1.8f, 0}, 1.8f, true, 0, 0},            // held up to 1.8
        {{1.81f, 0}, 1.8f * 0.2f, false, 1, 1},   // snaps: 80 % of the way back, a stage event
        {{1.81f, 0}, 1.8f * 0.04f, false, 1, 1},  // free, too far: relaxes further
        {{0.1f, 0}, 0.1f, true, 1, 1},
        {{-2, 0}, 0.1f * 0.2f, false, 2, 2},
        {{0.1f, 0}, 0.1f, true, 2, 2},
        {{-2, 0}, 0.02f, false, 3, 3},
        {{0.1f, 0}, 0.1f, true, 3, 3},
        {{-2, 0}, 0.02f, false, 4, 4},    // the fourth pull removes it
        {{0.3f, 0}, 0.02f, false, 4, 4},  // gone: nothing moves or counts
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        web.MoveWeb(s.point, count);
        EXPECT_NEAR(web.mesh->Vertices()[SpiderWeb::kCentre].x, s.centreX, 1e-4);
        EXPECT_EQ(web.isMove, s.held);
        EXPECT_EQ(web.distance, s.distance);
        EXPECT_EQ(events, s.events);
    }
    EXPECT_TRUE(web.IsGone());
    EXPECT_FALSE(object.ActiveSelf()) << "a removed web is hidden";
    EXPECT_EQ(web._maxIndex, 3);
}

// Twenty stage events end the web step and not one sooner: the spiders climb away, the duster
// leaves and the towel comes in and takes touches.
TEST_F(DogInTest, TwentyStageEventsEndTheWebStep) {
    Open(DogInScene::kSceneName);
    ASSERT_EQ(In().listWeb.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(HoldDuster());
    for (int pulls = 0; pulls < 40 && Duster()._removeCount < DogInScene::kStageEvents; ++pulls) {
        ASSERT_EQ(In().nStep, 1) << Duster()._removeCount << " stage events";
        SpiderWeb* next = Duster()._webHit.Get();
        for (const auto& web : In().listWeb)
            if (next == nullptr && !web->IsGone())
                next = web.Get();
        ASSERT_NE(next, nullptr);
        ASSERT_NO_FATAL_FAILURE(dog_play::PullOnce(child, *next));
    }
    EXPECT_EQ(Duster()._removeCount, DogInScene::kStageEvents);
    EXPECT_EQ(In().nStep, 2);
    EXPECT_TRUE(In().AllWebsGone());
    EXPECT_FALSE(child.Holding()) << "the duster let go of the finger";
    engine_.StepSeconds(1.1);
    for (const auto& spider : In().listSpider)
        EXPECT_NEAR(spider->Owner().Position().y, DogInSpider::kTopY, 1e-3) << "the spiders have left";
    ASSERT_TRUE(child.WaitForInput(In().cloth->Owner())) << "the towel takes touches";
    EXPECT_FALSE(InputOn(Duster()));
}

// The spiders hang still for 1.5 s at least, all move by 3.6 s and keep going; each thread runs
// from the spider up to the roof.
TEST_F(DogInTest, SpidersClimbOnTheirThreadsFromTheirFirstWait) {
    engine_.LoadNow(DogInScene::kSceneName);
    std::vector<float> start;
    for (const auto& spider : In().listSpider)
        start.push_back(spider->Owner().Position().y);
    ASSERT_EQ(start.size(), 3u);
    engine_.StepSeconds(1.45);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_FLOAT_EQ(In().listSpider[i]->Owner().Position().y, start[i])
            << "spider " << i << " waits first";
    engine_.StepSeconds(2.15);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_NE(In().listSpider[i]->Owner().Position().y, start[i]) << "spider " << i << " moves by 3.6 s";
    for (int round = 0; round < 4; ++round) {
        std::vector<float> before;
        for (const auto& spider : In().listSpider)
            before.push_back(spider->Owner().Position().y);
        engine_.StepSeconds(5);
        for (size_t i = 0; i < before.size(); ++i) {
            const float y = In().listSpider[i]->Owner().Position().y;
            EXPECT_NE(y, before[i]) << "spider " << i << " still climbs, round " << round;
            EXPECT_GE(y, 0.8f - 1e-3f);
            EXPECT_LE(y, 3.0f + 1e-3f);
        }
    }
    for (const auto& spider : In().listSpider) {
        ASSERT_EQ(spider->line->PositionCount(), 2);
        const Vec3 low = spider->line->Positions()[0], top = spider->line->Positions()[1];
        EXPECT_NEAR((low - spider->lineEnd->Position()).Length(), 0, 1e-4) << "from the spider";
        EXPECT_FLOAT_EQ(top.y, DogInSpider::kTopY);
        EXPECT_FLOAT_EQ(top.x, spider->Owner().Position().x);
        EXPECT_FLOAT_EQ(spider->line->StartWidth(), 0.07f);
    }
}

// The towel grows dirty as the wall gets clean: its dirt alpha is below zero while less than
// 0.51 of the wall is clean and above 0.95 once it is found clean; strokes that change nothing
// start no particles; the clean wall's rest fades and "dogOut" follows.
TEST_F(DogInTest, TheTowelGetsDirtyAsTheWallGetsCleanThenDogOutLoads) {
    OpenIn(OneWeb());
    ASSERT_NO_FATAL_FAILURE(dog_play::PullAllWebs(child));
    DogInCloth& towel = *In().cloth;
    SketchBookObject& wall = *In().wall;
    ASSERT_TRUE(child.WaitForInput(towel.Owner()));
    ASSERT_LT(wall.GetRate(), 0.51f);
    EXPECT_LT(towel.dirtAlpha, 0) << "a dirty wall, a clean towel";

    // Along the floor, below the wall: no pixel changes.
    ASSERT_TRUE(child.Press(towel.Owner()));
    const Vec2 grab = child.Pointer() - towel.Owner().Position().XY();
    ASSERT_TRUE(child.MoveTo(Vec2{-3, -3.1f} + grab, 0.2f));
    EXPECT_EQ(towel._clothEffect, 0);
    EXPECT_EQ(towel._clothEffectParticle->rateOverTime, 0);
    ASSERT_TRUE(child.MoveTo(Vec2{-3, 0.5f} + grab, 0.2f));
    EXPECT_GT(towel._clothEffect, 0) << "a changing stroke";
    EXPECT_EQ(towel._clothEffectParticle->rateOverTime, DogInCloth::kEmissionRate);
    child.Hold(12);
    EXPECT_EQ(towel._clothEffectParticle->rateOverTime, 0) << "0.15 s after the last changing stroke";
    child.Release();

    ASSERT_NO_FATAL_FAILURE(dog_play::WipeWall(child));
    engine_.StepSeconds(0.25);
    EXPECT_GT(towel.dirtAlpha, 0.95f);
    ASSERT_TRUE(child.WaitUntil([this] { return In().nStep == 3; })) << "the rest faded";
    EXPECT_FALSE(InputOn(towel));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DogOutScene::kSceneName); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "the inside hands over no index";
}

// Skip and back: the inside's skip goes on to the outside, never to the hub; the outside's
// skip ends the activity.
TEST_F(DogInTest, SkipGoesOnToTheOutsideAndFromThereToTheHub) {
    engine::FeedUiFromInput(*engine_);
    struct Case {
        const char* scene;
        const char* button;
        const char* target;
        int from;
        bool clear;
    };
    for (const Case c : {Case{DogInScene::kSceneName, "SkipButton", DogInScene::kNextScene, -1, true},
                         Case{DogInScene::kSceneName, "BackButton", DogInScene::kHubScene, -1, false},
                         Case{DogOutScene::kSceneName, "SkipButton", DogOutScene::kHubScene,
                              DogOutScene::kSceneIndex, true}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        DataMNG::ResetHandOverValues();
        ASSERT_NO_FATAL_FAILURE(Open(c.scene));
        ASSERT_TRUE(child.TapUi(*engine_->Find(c.button)));
        ASSERT_TRUE(child.WaitUntil([this, &c] { return SceneIs(c.target); }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        EXPECT_EQ(DataMNG::STAGE_FROM, c.from);
    }
}

// The shipped data has no shortfall; a short list is a log line naming it, the scene opens, and
// with too few webs the web step still ends when every web is gone.
TEST_F(DogInTest, ShortAuthoredDataIsNamedAndTheWebStepStillEnds) {
    {
        LogCapture log;
        engine_.LoadNow(DogInScene::kSceneName);
        EXPECT_TRUE(CheckDogInScene(In()).empty());
        EXPECT_FALSE(log.Contains("DogInScene:"));
    }
    struct Case {
        const char* name;
        void (*spoil)(dog_in_layout::Layout&);
        const char* line;
    };
    const Case cases[] = {
        {"three webs", [](dog_in_layout::Layout& l) { l.webs.resize(3); },
         "listWeb gives 12 stage events, not 20"},
        {"three stage pictures", [](dog_in_layout::Layout& l) { l.webs[1].materials = 3; },
         "web 1's material list holds 3 stages"},
        {"no spiders", [](dog_in_layout::Layout& l) { l.spiders.clear(); }, "listSpider is empty"},
        {"a fourth speed", [](dog_in_layout::Layout& l) { l.spiders[0].speedClass = 3; }, "speed class 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dog_in_layout::Layout layout = dog_in_layout::Default();
        c.spoil(layout);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(OpenIn(layout));
        EXPECT_TRUE(log.Contains(c.line));
    }

    // Three webs of twelve pulls in all: the step ends with the last web.
    dog_in_layout::Layout few = dog_in_layout::Default();
    few.webs.resize(3);
    few.webs[1].materials = 3;  // and one short of pictures: its third pull keeps its last picture
    ASSERT_NO_FATAL_FAILURE(OpenIn(few));
    ASSERT_NO_FATAL_FAILURE(dog_play::PullAllWebs(child));
    EXPECT_EQ(Duster()._removeCount, 12);
    EXPECT_EQ(In().nStep, 2);
}

}  // namespace
}  // namespace lumeko::testing
