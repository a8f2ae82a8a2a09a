#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/skeleton/skeleton_renderer.h"
#include "framework/sound/sound_manager.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec3;

class ToiletStepTest : public ToiletTest {
protected:
    /// The scene opened and `state` entered (the fly step is the opening's own).
    void Enter(State state) {
        Open();
        if (state != State::Fly) {
            Scene()->flyKiller->Inactivate(false);
            Scene()->SetState(state);
        }
        WaitForStep(state);
    }
};

// Each step's idle hint comes 4 s after it is armed, with its sound.
TEST_F(ToiletStepTest, EveryStepsHintPlaysItsSoundAfterFourSeconds) {
    struct Case {
        State state;
        const char* sound;
    };
    const Case cases[] = {{State::Fly, "bathroom_1_flapper_guide"},
                          {State::Plunge, "bathroom_1_plunger_guide"},
                          {State::Cleaner, "bathroom_1_detergent_guide"},
                          {State::Brush, "bathroom_1_brush_guide"},
                          {State::Flush, "bathroom_1_lever_guide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        Enter(c.state);
        engine_.StepSeconds(3.9);
        EXPECT_FALSE(EffectAlive(c.sound));
        engine_.StepSeconds(0.2);
        EXPECT_TRUE(EffectAlive(c.sound));
    }
}

// The flush step opens the close-up with the background dimmed to 0.35.
TEST_F(ToiletStepTest, TheFlushPopupOpensOverABackgroundDimmedToAThird) {
    Enter(State::Flush);
    EXPECT_TRUE(Scene()->popup->ActiveSelf());
    EXPECT_NEAR(Scene()->popup->LocalScale().x, 1, 0.001f);
    EXPECT_NEAR(Scene()->popupBG->GetColor().a, ToiletScene::kPopupDim, 0.001f);
    EXPECT_TRUE(InputOn(*Scene()->lever));
}

// The finish, each moment from the step's start: the popup closes, the water drains with the
// bubbles, the praise, and the hub 8.3 s in with the activity cleared.
TEST_F(ToiletStepTest, TheFinishRunsItsMomentsInOrderAndLoadsTheHubAtEightPointThreeSeconds) {
    Enter(State::Flush);
    ToiletScene& scene = *Scene();
    scene.SetState(State::Finish);
    const double start = engine_->Time().Time();
    struct Moment {
        const char* name;
        double at;
        std::function<bool()> seen;
    };
    const std::vector<Moment> moments = {
        {"popup close sound", 1.0, [] { return EffectAlive("bathroom_1_popup_close"); }},
        {"background clear", 1.3, [&] { return scene.popupBG->GetColor().a == 0; }},
        {"popup closed", 1.5, [&] { return scene.popup->LocalScale().x == 0; }},
        {"flush sound", 1.5, [] { return EffectAlive("bathroom_1_flush"); }},
        {"water drains", 1.5, [&] { return scene.animationWater->CurrentAnimationName() == "down"; }},
        {"stain gone", 3.5, [&] { return scene.rendererStain->GetColor().a == 0; }},
        {"clean water", 4.8, [&] { return scene.animationWater->CurrentAnimationName() == "idle_02"; }},
        {"hub load", 8.3, [] { return CommonOwn::SCENE_LOADING; }},
    };
    std::map<std::string, double> seenAt;
    while (seenAt.size() < moments.size() && engine_->Time().Time() - start < 10) {
        engine_.Step();
        if (Scene() == nullptr) {  // the hub is already in
            seenAt.emplace("hub load", engine_->Time().Time() - start);
            break;
        }
        for (const Moment& m : moments)
            if (!seenAt.count(m.name) && m.seen())
                seenAt[m.name] = engine_->Time().Time() - start;
    }
    for (const Moment& m : moments) {
        ASSERT_TRUE(seenAt.count(m.name)) << m.name << " never happened";
        EXPECT_NEAR(seenAt[m.name], m.at, 0.05) << m.name;
    }
    EXPECT_EQ(DataMNG::STAGE_FROM, ToiletScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// A bubble left of the middle takes the whole drain path; one at x 0 or right of it skips the
// first point. All shrink and fade out over 2 s.
TEST_F(ToiletStepTest, BubblesFromTheLeftTakeTheFirstPathPointAndAllFadeOutInTwoSeconds) {
    Enter(State::Brush);
    ToiletScene& scene = *Scene();
    engine::Object& atZero = scene.listBubble[0]->Owner();
    engine::Object& left = scene.listBubble[1]->Owner();
    atZero.SetPosition({0, -0.5f, 0});
    left.SetPosition({-0.01f, -0.5f, 0});
    scene.DownBubble();
    engine_.StepSeconds(0.15);
    EXPECT_GT(atZero.Position().x, 0.05f) << "heads for the second point, on the right";
    EXPECT_LT(left.Position().x, -0.05f) << "heads for the first point, on the left";
    engine_.StepSeconds(1.9);
    for (const auto& bubble : scene.listBubble) {
        EXPECT_NEAR(bubble->Owner().LocalScale().x, 0.1f, 0.01f);
        EXPECT_EQ(bubble->Owner().GetComponent<engine::SkeletonRenderer>()->color.a, 0);
    }
    const Vec3 drain = toilet_layout::kBubblePathAt.back();
    EXPECT_LT((atZero.Position() - drain).Length(), 0.2f);
}

// In the finish nothing re-arms the hint; a state outside the steps is refused.
TEST_F(ToiletStepTest, TheFinishArmsNoHintAndAnUnknownStateIsRefused) {
    Enter(State::Flush);
    Scene()->SetState(State::Finish);
    Scene()->SetNonTouchSequence();
    engine_.StepSeconds(4.2);
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    EXPECT_THROW(Scene()->SetState(static_cast<State>(9)), std::out_of_range);
    EXPECT_THROW(Scene()->SetNonTouchSequence(), std::out_of_range);
}

// Back leaves with the activity not cleared; Skip counts it cleared with index 6.
TEST_F(ToiletTest, BackLeavesUnclearedAndSkipClearsWithTheToiletsIndex) {
    struct Case {
        bool skip;
        int from;
        bool clear;
    };
    for (const Case c : {Case{false, -1, false}, Case{true, ToiletScene::kSceneIndex, true}}) {
        SCOPED_TRACE(c.skip ? "skip" : "back");
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        Open();
        if (c.skip)
            Scene()->SkipScene(ToiletScene::kHubScene);
        else
            Scene()->OnBackButtonPressed(ToiletScene::kHubScene);
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(ToiletScene::kHubScene); }));
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        if (c.skip)
            EXPECT_EQ(DataMNG::STAGE_FROM, c.from);
    }
}

}  // namespace
}  // namespace lumeko::testing
