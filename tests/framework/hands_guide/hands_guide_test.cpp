/*
 * Checks the timing and motion of the hand guides by stepping an engine and sampling the scene
 * after each frame. The fixture builds an inactive root with a hand, two spots and three marks; a
 * test adds one guide to the root, fills in its fields and only then activates the root, which
 * starts the guide. Looping guides are measured by the moments at which a condition turns true,
 * the others by where the hand or circle stands after a given time, often around a disable or an
 * explicit stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "framework/hands_guide/hands_guide_variants.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using namespace Norvu::Module::HandsGuide;

/// A guide object with a hand (sprite child), two spots and three marks.
class HandsGuideTest : public ::testing::Test {
public:
    void SetUp() override {
        marks_.clear();  // a case that builds afresh reloads the scene
        engine_->RegisterScene("guide", [](engine::Scene&) {});
        engine_.LoadNow("guide");
        root_ = &engine_->CreateObject("guide");
        // Kept inactive while a test adds and wires its guide, because a guide starts when it is
        // enabled and would otherwise start with its handle and spots still unset.
        root_->SetActive(false);
        hand_ = &root_->CreateChild("hand");
        handSprite_ = &hand_->AddComponent<engine::SpriteRenderer>();
        start_ = &root_->CreateChild("start");
        start_->SetPosition({-2, 0, 0});
        end_ = &root_->CreateChild("end");
        end_->SetPosition({2, 0, 0});
        for (int i = 0; i < 3; ++i) marks_.push_back(&root_->CreateChild("mark").AddComponent<engine::SpriteRenderer>());
    }
    /// Times (seconds since the guide was enabled) at which `rose` turns true, over `seconds`.
    std::vector<double> Rises(double seconds, const std::function<bool()>& rose) {
        // Samples once per step and records a time only on a change from false to true. The first
        // sample is taken before any step, so a condition that already holds is not a rise until
        // it has been false once. The times are therefore accurate to about one frame, which the
        // 0.05 tolerance of the callers absorbs.
        std::vector<double> at;
        const double t0 = engine_->Time().Time();
        bool before = rose();
        while (engine_->Time().Time() - t0 < seconds) {
            engine_.Step();
            const bool now = rose();
            if (now && !before) at.push_back(engine_->Time().Time() - t0);
            before = now;
        }
        return at;
    }
    static void ExpectPeriod(const std::vector<double>& at, double first, double period) {
        // Three rises give two gaps, the least that can show a repeating period; the assertion
        // also guards the read of at[0]. A failure here leaves only this helper, so the caller's
        // loop goes on to its next case.
        ASSERT_GE(at.size(), 3u);
        EXPECT_NEAR(at[0], first, 0.05);
        for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], period, 0.05) << i;
    }

    TestEngine engine_;
    engine::Object* root_ = nullptr;
    engine::Object* hand_ = nullptr;
    engine::SpriteRenderer* handSprite_ = nullptr;
    engine::Object* start_ = nullptr;
    engine::Object* end_ = nullptr;
    std::vector<engine::SpriteRenderer*> marks_;
};

TEST_F(HandsGuideTest, LoopingPeriodsOfTapHoldAndDrag) {
    struct Case {
        const char* name;
        std::function<void(HandsGuideTest&)> make;
        std::function<bool(HandsGuideTest&)> rose;
        double first, period;
    };
    // Each case holds a guide to add, a condition to watch, the first rise and the gap between
    // rises. Over the 14 seconds sampled, touch rises at about 1.3, 5.35, 9.4 and 13.45, hold at
    // 1.3, 6.2 and 11.1, and drag at 1.6, 6.2 and 10.8, so every case reaches the three rises
    // needed. A longer period would need a longer sampling time too.
    const Case cases[] = {
        {"touch",
         [](HandsGuideTest& t) {
             auto& g = t.root_->AddComponent<HandsGuideTouch>();
             g.handle = t.hand_;
             g.pointEffectSRr = t.marks_[0];
         },
         [](HandsGuideTest& t) { return t.marks_[0]->Owner().ActiveSelf() && t.marks_[0]->GetColor().a > 0.9f; }, 1.3,
         4.05},
        {"hold",
         [](HandsGuideTest& t) {
             auto& g = t.root_->AddComponent<HandsGuideHold>();
             g.handle = t.hand_;
             for (auto* m : t.marks_) g.pointEffectSRrs.emplace_back(m);
         },
         [](HandsGuideTest& t) { return t.marks_[2]->Owner().ActiveSelf(); }, 1.3, 4.9},
        {"drag",
         [](HandsGuideTest& t) {
             auto& g = t.root_->AddComponent<HandsGuideDrag>();
             g.handle = t.hand_;
             g.startSpot = t.start_;
             g.endSpot = t.end_;
         },
         [](HandsGuideTest& t) { return t.hand_->Position().x > -1.99f; }, 1.6, 4.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run again for each case so that no guide from the previous case is left on the root. The
        // lambdas read the fixture's pointers through their argument, and so see the newly built
        // objects.
        SetUp();
        c.make(*this);
        root_->SetActive(true);
        ExpectPeriod(Rises(14, [&] { return c.rose(*this); }), c.first, c.period);
    }
}

TEST_F(HandsGuideTest, StoppingACircleMidArcPutsItBackAtZero) {
    engine::Object& circle = root_->CreateChild("circle");
    engine::Object& pivot = circle.CreateChild("pivot");
    pivot.SetLocalPosition({0, 1, 0});
    auto& g = root_->AddComponent<HandsGuideCircle>();
    g.circle = &circle;
    g.pivot = &pivot;
    g.handle = hand_;
    g.radius = 2;
    root_->SetActive(true);
    // Checked before any step: the radius becomes the circle's scale as soon as the guide is
    // enabled, which carries the pivot out from 1 to 2 units.
    EXPECT_FLOAT_EQ(circle.LocalScale().x, 2);
    engine_.StepSeconds(1.5);
    EXPECT_GT(std::abs(circle.LocalEuler().z), 5) << "mid-arc";
    EXPECT_NEAR(hand_->Position().x, pivot.Position().x, 1e-3f) << "the hand follows the pivot";
    g.SetEnabled(false);
    EXPECT_NEAR(circle.LocalEuler().z, 0, 1e-3f);
    engine_.StepSeconds(5);
    EXPECT_NEAR(circle.LocalEuler().z, 0, 1e-3f) << "stays there";
}

TEST_F(HandsGuideTest, TwoSideStopLetsTheCurrentLegFinishThenNothingMoves) {
    auto& g = root_->AddComponent<HandsGuideDragTwoSide>();
    g.handle = hand_;
    g.startSpot = start_;
    g.endSpot = end_;
    root_->SetActive(true);
    // The first three terms, 1.6 seconds, are waiting time before the hand leaves; the last puts
    // it near x = 0 on its way from -2 to 2. The wide bounds only prove that it has left one spot
    // and not reached the other.
    engine_.StepSeconds(1 + 0.3 + 0.3 + 0.5);  // half-way along the first leg
    const float mid = hand_->Position().x;
    EXPECT_GT(mid, -1.5f);
    EXPECT_LT(mid, 1.5f);
    g.SetEnabled(false);
    // Together with the 0.5 seconds already spent moving this makes 1.1, just enough for the leg
    // to end at x = 2. The longer wait below would show a return leg if one were still started.
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(hand_->Position().x, 2, 1e-3f) << "the leg finished";
    engine_.StepSeconds(8);
    EXPECT_NEAR(hand_->Position().x, 2, 1e-3f) << "no further leg";
}

TEST_F(HandsGuideTest, ReEnablingADragGoesBackToTheStartAndWaitsAgain) {
    auto& g = root_->AddComponent<HandsGuideDrag>();
    g.handle = hand_;
    g.startSpot = start_;
    g.endSpot = end_;
    root_->SetActive(true);
    engine_.StepSeconds(2.2);
    EXPECT_GT(hand_->Position().x, -1.9f);
    g.SetEnabled(false);
    // No step runs between the two calls, so the position check that follows proves that enabling
    // itself puts the hand back, without waiting for a frame.
    g.SetEnabled(true);
    EXPECT_NEAR(hand_->Position().x, -2, 1e-3f);
    const std::vector<double> leaves = Rises(3, [&] { return hand_->Position().x > -1.99f; });
    ASSERT_FALSE(leaves.empty());
    EXPECT_NEAR(leaves[0], 1.6, 0.05) << "startDelay again, then the move";
}

// The trail is authored for a hand at scale 1: its start width follows the guide's scale once.
TEST_F(HandsGuideTest, TrailStartWidthFollowsTheGuideScaleOnce) {
    auto& trail = hand_->AddComponent<engine::TrailRenderer>();
    trail.SetWidths(0.4f, 0.1f);
    root_->SetLocalScale({0.5f, 0.5f, 1});
    auto& g = root_->AddComponent<HandsGuideDrag>();
    g.handle = hand_;
    g.startSpot = start_;
    g.endSpot = end_;
    g.trailRenderer = &trail;
    root_->SetActive(true);
    // The second enabling is the point of the test: one scaling gives 0.4 * 0.5 = 0.2, while
    // repeating it would give 0.1. The end width keeps its authored value.
    g.SetEnabled(false);
    g.SetEnabled(true);
    EXPECT_FLOAT_EQ(trail.StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(trail.EndWidth(), 0.1f);
}

TEST_F(HandsGuideTest, HoldStartOnlyLogs) {
    auto& g = root_->AddComponent<HandsGuideHold>();
    g.playOnWake = false;
    g.handle = hand_;
    for (auto* m : marks_) g.pointEffectSRrs.emplace_back(m);
    root_->SetActive(true);
    engine_.Step();
    // Created after the first step, so only a message logged by the call itself can satisfy the
    // check.
    LogCapture capture;
    g.StartHandGuide();
    EXPECT_TRUE(capture.Contains("StartHandGuide"));
    EXPECT_TRUE(Rises(6, [&] { return marks_[0]->Owner().ActiveSelf(); }).empty()) << "nothing plays";
}

TEST_F(HandsGuideTest, AllSideTurnsClockwiseOncePerSecond) {
    engine::Object& circle = root_->CreateChild("circle");
    engine::Object& pivot = circle.CreateChild("pivot");
    pivot.SetLocalPosition({0, 1, 0});
    auto& g = root_->AddComponent<HandsGuideAllSide>();
    g.circle = &circle;
    g.pivot = &pivot;
    g.handle = hand_;
    root_->SetActive(true);
    engine_.StepSeconds(1.25);
    // The pivot starts at (0, 1), so a clockwise quarter turn brings it to x = 1, where the
    // opposite direction would give -1.
    EXPECT_NEAR(pivot.Position().x, 1, 0.1f) << "a quarter turn clockwise from the top";
    EXPECT_NEAR(hand_->Position().x, pivot.Position().x, 1e-3f);
    g.StopHandGuide();
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(circle.LocalEuler().z, 0, 1e-3f);
}

}  // namespace
}  // namespace lumeko::testing
