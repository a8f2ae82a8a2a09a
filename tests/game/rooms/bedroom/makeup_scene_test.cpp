#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/rooms/bedroom/makeup_fixture.h"

namespace lumeko::testing {
namespace {

using makeup_layout::Layout;

class MakeupSceneTest : public MakeupTest {
protected:
    void ToPutAway() {
        Open();
        Foam();
        WipeClean();
        ASSERT_TRUE(
            child.WaitUntil([this] { return child.CanTouch(Scene()->listObjectLeft.front()->Owner()); }));
    }
};

// Each authored fault the build-time check must name.
TEST_F(MakeupSceneTest, BuildCheckNamesEachFaultOfTheAuthoredData) {
    struct Case {
        const char* name;
        void (*change)(Layout&);
        const char* expected;
    };
    const Case cases[] = {
        {"five particles", [](Layout& l) { l.particleTemplates = 5; }, "particles holds 5"},
        {"spare slot",
         [](Layout& l) {
             l.holders[2].slots.push_back({0.3f, 0.3f, 0});
         },
         "type 2 has 2 slots for 1"},
        {"no holder for a type", [](Layout& l) { l.holders.pop_back(); }, "no holder of type 3"},
        {"towel off", [](Layout& l) { l.towelInputOn = false; }, "towel's touch input"},
        {"spray off", [](Layout& l) { l.sprayInputOn = false; }, "spray's touch input"},
        {"mirror count", [](Layout& l) { l.mirrorStartOverride = 3; }, "start count is 3"},
    };
    OpenVariant(makeup_layout::Default());
    EXPECT_TRUE(CheckMakeupScene(*Scene()).empty()) << "the shipped data is sound";
    for (const Case& c : cases) {
        Layout layout = makeup_layout::Default();
        c.change(layout);
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { makeup_layout::Build(scene, layout); });
        engine_.LoadNow(kVariant);
        ASSERT_NE(Scene(), nullptr) << c.name;
        const auto problems = CheckMakeupScene(*Scene());
        bool found = false;
        for (const auto& p : problems)
            found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(MakeupSceneTest, TowelDirtFollowsTheMirrorAndNeverTakesANaN) {
    Open();
    MakeupCloth& cloth = *Scene()->cloth;
    auto* anim = cloth.Owner().GetComponent<engine::SkeletonAnimation>();
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), -0.5f, 2.0f, 0.4f}) {
        cloth.SetDirt(rate);
        const float a = anim->SlotColor(MakeupCloth::kDirtSlot).a;
        EXPECT_FALSE(std::isnan(a)) << rate;
        EXPECT_GE(a, 0) << rate;
        EXPECT_LE(a, 1) << rate;
    }
    Foam();
    WipeClean();
    EXPECT_NEAR(anim->SlotColor(MakeupCloth::kDirtSlot).a, cloth.mask->GetRate(), 0.05f);
    EXPECT_GT(anim->SlotColor(MakeupCloth::kDirtSlot).a, 0.9f) << "the towel shows the dirt it took";
}

TEST_F(MakeupSceneTest, FoamThenWipeMovesTheStepsAndTheCameraLooksDown) {
    Open();
    EXPECT_EQ(Scene()->nStep, MakeupScene::Foam);
    Foam();
    EXPECT_TRUE(Scene()->cleaner->bubble->IsClear());
    WipeClean();
    EXPECT_GT(Scene()->cloth->mask->GetRate(), MakeupCloth::kClearRate);
    ASSERT_TRUE(
        child.WaitUntil([this] { return Scene()->mainCamera->Position().y <= MakeupScene::kTableCameraY; }));
    EXPECT_FLOAT_EQ(Scene()->mainCamera->Position().y, MakeupScene::kTableCameraY);
}

TEST_F(MakeupSceneTest, WrongHolderFliesBackAndTwoQuickPutsOfOneTypeTakeBothSlots) {
    ToPutAway();
    MakeupObject& lipstick = FirstLeft(0);
    const engine::Vec3 home = lipstick._posOrg;
    ASSERT_TRUE(DropAt(lipstick, Scene()->listPosition[2]->Owner().Position().XY()));
    engine_.StepSeconds(0.6);
    EXPECT_NEAR((lipstick.Owner().Position() - home).Length(), 0, 0.01f) << "back where it lay";
    EXPECT_TRUE(child.CanTouch(lipstick.Owner())) << "usable again after the flight";

    MakeupPosition& holder = *Scene()->listPosition[0];
    MakeupObject& first = FirstLeft(0);
    ASSERT_TRUE(DropAt(first, holder.Owner().Position().XY()));
    MakeupObject& second = FirstLeft(0);
    ASSERT_NE(&first, &second);
    ASSERT_TRUE(DropAt(second, holder.Owner().Position().XY()));
    EXPECT_FALSE(holder.IsDone()) << "not full while the puts are under way";
    engine_.StepSeconds(0.6);
    ASSERT_EQ(holder.listObj.size(), 2u);
    EXPECT_TRUE(holder.IsDone());
    const engine::Vec3 a = first.Owner().Position(), b = second.Owner().Position();
    EXPECT_GT((a - b).Length(), 0.3f) << "each in its own slot";
}

TEST_F(MakeupSceneTest, HintWithNothingLeftPulsesNothingAndFinishFollowsTheLastPut) {
    ToPutAway();
    auto left = Scene()->listObjectLeft;
    Scene()->listObjectLeft.clear();
    Scene()->SetNonTouchSequence();
    engine_.StepSeconds(5);
    EXPECT_FALSE(Scene()->objNonTouch);
    Scene()->listObjectLeft = left;
    Scene()->CheckDone();
    EXPECT_EQ(Scene()->nStep, MakeupScene::PutAway) << "holders not yet full";
    PutAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == MakeupScene::Finish; }));
}

TEST_F(MakeupSceneTest, SkipCountsAsAFinishAndBackClears) {
    struct Case {
        bool skip;
        bool clear;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        Open();
        if (c.skip)
            Scene()->SkipScene(MakeupScene::kHubScene);
        else
            Scene()->OnBackButtonPressed(MakeupScene::kHubScene);
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear) << c.skip;
        if (c.skip)
            EXPECT_EQ(DataMNG::STAGE_FROM, MakeupScene::kSceneIndex);
        engine_.StepSeconds(3);
    }
}

}  // namespace
}  // namespace lumeko::testing
