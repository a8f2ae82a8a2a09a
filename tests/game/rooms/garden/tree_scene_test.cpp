#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/core/data_mng.h"
#include "tests/game/rooms/garden/tree_fixture.h"

namespace lumeko::testing {
namespace {

class TreeSceneTest : public TreeTest {
protected:
    int SavedTreeIndex() {
        DataMNG saved;
        EXPECT_TRUE(DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved));
        return saved.treeIndex;
    }
    bool Shown(int shape) {
        return Scene().listLeafLeft[static_cast<std::size_t>(shape)]->ActiveSelf() &&
               Scene().listTreeLine[static_cast<std::size_t>(shape)]->Owner().ActiveSelf();
    }
};

// Each visit plays the next shape and saves the one after it at once, also when the child
// leaves by the back button; a saved value that names no shape plays the first.
TEST_F(TreeSceneTest, EveryVisitPlaysTheNextShapeAndAnUnknownSavedShapeStartsOver) {
    struct Visit {
        int plays;
        int savedNext;
    };
    for (const Visit v : {Visit{0, 1}, Visit{1, 2}, Visit{2, 0}, Visit{0, 1}}) {
        SCOPED_TRACE(v.plays);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(DataMNG::TREE_INDEX, v.plays);
        EXPECT_EQ(SavedTreeIndex(), v.savedNext);
        EXPECT_EQ(Scissors().index, v.plays);
        for (int shape = 0; shape < TreeScene::kShapes; ++shape)
            EXPECT_EQ(Shown(shape), shape == v.plays) << "shape " << shape;
        child.PressBack();
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TreeScene::kHubScene); }));
    }
    for (int bad : {3, -1, 41}) {
        SCOPED_TRACE(bad);
        DataMNG::Instance().treeIndex = bad;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(DataMNG::TREE_INDEX, 0);
        EXPECT_EQ(SavedTreeIndex(), 1);
        EXPECT_TRUE(Shown(0));
    }
}

// The authored scene has everything the steps count on; each shortfall is a line naming its list.
TEST_F(TreeSceneTest, TheDataChecksNameEveryListThatFallsShort) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(CheckTreeScene(Scene()).empty()) << CheckTreeScene(Scene()).front();
    struct Case {
        const char* names;
        std::function<void(TreeScene&)> spoil;
    };
    const Case cases[] = {
        {"listPosition", [](TreeScene& s) { s.bin->listPosition.pop_back(); }},
        {"listLeafFallen", [](TreeScene& s) { s.listLeafFallen.pop_back(); }},
        {"particles", [](TreeScene& s) { s.particles.pop_back(); }},
        {"listTreeLine", [](TreeScene& s) { s.listTreeLine.pop_back(); }},
        {"listLeafCutByShape 1", [](TreeScene& s) { s.listLeafCutByShape[1].clear(); }},
        {"bezier", [](TreeScene& s) { s.scissors->bezier.pop_back(); }},
        {"the blower: input",
         [](TreeScene& s) {
             s.airblower->Owner().GetComponent<Norvu::Module::Input::UserInput>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        ASSERT_NO_FATAL_FAILURE(Open());
        c.spoil(Scene());
        const std::vector<std::string> problems = CheckTreeScene(Scene());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.names), std::string::npos) << problems[0];
    }
}

class TreeCornerTest : public TreeTest {
protected:
    TreeCornerTest() : TreeTest(true) {}
};

// Skip completes the visit's shape, which the hub saves; back leaves the tree to do.
TEST_F(TreeCornerTest, SkipCountsAsTheVisitsShapeDoneAndBackDoesNot) {
    struct Case {
        const char* button;
        bool clear;
        int savedTree;
    };
    engine::FeedUiFromInput(*engine_);
    for (const Case c :
         {Case{activity_buttons::kBackName, false, -1}, Case{activity_buttons::kSkipName, true, 1}}) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(child.TapUi(*engine_->Find(c.button)));
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TreeScene::kHubScene); }));
        EXPECT_EQ(DataMNG::STAGE_FROM, TreeScene::kSceneIndex);
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
        engine_.StepSeconds(3);
        DataMNG saved;
        ASSERT_TRUE(DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved));
        EXPECT_EQ(saved.gardenTree, c.savedTree) << "the second visit plays shape 1";
    }
}

class TreeGroundTest : public TreeTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(CutShape());
        ASSERT_NO_FATAL_FAILURE(WaitForTongs());
    }
    void WaitForTongs() {
        ASSERT_TRUE(child.WaitForInput(Scene().tongs->Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return !Scene().StepSequence().IsActive(); }));
    }
    TreeTongs& Tongs() { return *Scene().tongs; }
    int SortingOrder(const engine::Ref<engine::Object>& item) {
        return item->GetComponent<engine::SpriteRenderer>()->SortingOrder();
    }
};

// The camera has gone down to the ground; the tongs take trash on contact even unheld, keep one
// item whatever else they touch and wherever they are let go, except over the bin.
TEST_F(TreeGroundTest, TheTongsHoldOneItemUntilTheyAreLetGoOverTheBin) {
    EXPECT_NEAR(Scene().mainCamera->Position().y, TreeScene::kGroundViewY, 1e-4f);
    const auto& trash = Scene().listTrash;
    Tongs().Owner().SetPosition(trash[0]->Position() - Tongs()._collisionTrash->Owner().LocalPosition());
    engine_.StepSeconds(0.1);
    ASSERT_TRUE(Tongs()._isHaving) << "taken unheld, on contact";
    EXPECT_EQ(Tongs().trash.Get(), trash[0].Get());
    EXPECT_TRUE(Tongs().objClose->ActiveSelf());
    EXPECT_EQ(SortingOrder(trash[0]), TreeTongs::kHeldOrder);
    ASSERT_TRUE(child.WaitUntil([this] { return BinIn(); })) << "the first item brings the bin";

    ASSERT_TRUE(child.Press(Tongs().Owner()));
    engine::Object& tip = Tongs()._collisionTrash->Owner();
    ASSERT_TRUE(child.MoveTo(Aim(trash[1]->Position().XY(), child.Pointer(), tip)));
    child.HoldSteps();
    EXPECT_EQ(Tongs().trash.Get(), trash[0].Get()) << "touching more trash changes nothing";
    EXPECT_FALSE(Taken(trash[1]));
    child.Release();
    EXPECT_TRUE(Tongs()._isHaving) << "let go away from the bin, they keep it";
    EXPECT_EQ(Scene().bin->_positionIndex, 0);
}

// The first four items lie in front of the later ones; the last slot handed out starts step 3
// at the release, and the tongs stay 1.5 s before they leave with the bin.
TEST_F(TreeGroundTest, ItemsStackInTheBinAndTheLastSlotStartsTheBlowerStepAtOnce) {
    const auto& trash = Scene().listTrash;
    ASSERT_EQ(trash.size(), 5u);
    for (std::size_t i = 0; i < trash.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(BinItem(trash[i]));
        EXPECT_FALSE(Tongs()._isHaving);
        EXPECT_EQ(Tongs()._count, static_cast<int>(i) + 1);
        EXPECT_EQ(SortingOrder(trash[i]), i < 4 ? TreeTongs::kFrontOrder : TreeTongs::kBackOrder);
        EXPECT_EQ(trash[i]->Parent(), Scene().bin->listPosition[i].Get());
        EXPECT_EQ(Scene().nStep, i + 1 < trash.size() ? 2 : 3);
    }
    const engine::Vec3 tongsAt = Tongs().Owner().Position();
    engine_.StepSeconds(1.4);
    EXPECT_LT(engine::Distance(Tongs().Owner().Position(), tongsAt), 1e-3f);
    engine_.StepSeconds(1.0);
    EXPECT_GT(engine::Distance(Tongs().Owner().Position(), tongsAt), 1.0f);
    EXPECT_FALSE(InputOn(Tongs()));
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(trash[4]->LocalScale().x, TreeTongs::kDropScale, 1e-3f) << "the last hop has landed";
}

class TreeBlowerTest : public TreeGroundTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TreeGroundTest::SetUp());
        for (const auto& item : Scene().listTrash)
            ASSERT_NO_FATAL_FAILURE(BinItem(item));
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene().nStep == 3 && !Scene().StepSequence().IsActive(); }));
    }
    TreeAirblower& Blower() { return *Scene().airblower; }
    int TakenLeaves() {
        int n = 0;
        for (const auto& leaf : Scene().listLeafFallen)
            n += Taken(leaf) ? 1 : 0;
        return n;
    }
    void NozzleOnto(engine::Vec3 at) {
        Blower().Owner().SetPosition(at - Blower().collisionInner->Owner().LocalPosition());
    }
};

// Unheld, the nozzle takes nothing; held, it takes each leaf once, two touching at once counting
// two; the 21st ends the step and the scene hands the finished tree to the hub.
TEST_F(TreeBlowerTest, OnlyTheHeldBlowerTakesLeavesAndTheTwentyFirstEndsTheActivity) {
    const auto& leaves = Scene().listLeafFallen;
    NozzleOnto(leaves[0]->Position());
    engine_.StepSeconds(0.2);
    EXPECT_EQ(Blower()._count, 0);
    EXPECT_FALSE(Taken(leaves[0]));

    // Two leaves under the nozzle at once, for several steps.
    leaves[1]->SetPosition(leaves[0]->Position() + engine::Vec3{0.15f, 0, 0});
    engine_.StepSeconds(0.1);
    ASSERT_TRUE(child.Press(Blower().Owner()));
    child.HoldSteps(8);
    EXPECT_EQ(Blower()._count, 2);
    EXPECT_EQ(TakenLeaves(), 2);
    EXPECT_EQ(Blower()._rendering->GetAnimationName(), "on");
    child.Release();
    EXPECT_EQ(Blower()._rendering->GetAnimationName(), "idle");

    ASSERT_NO_FATAL_FAILURE(BlowAll());
    EXPECT_EQ(Blower()._count, TreeAirblower::kLeaves);
    EXPECT_EQ(Scene().nStep, 4);
    EXPECT_FALSE(InputOn(Blower()));
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TreeScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, TreeScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// Each leaf keeps the suction going half a second; it stops emitting once the leaves stop.
TEST_F(TreeBlowerTest, TheSuctionParticlesRunWhileLeavesComeAndStopAfter) {
    const auto& leaves = Scene().listLeafFallen;
    ASSERT_TRUE(child.Press(Blower().Owner()));
    engine::Object& nozzle = Blower().collisionInner->Owner();
    EXPECT_EQ(Blower().particle->rateOverTime, 0);
    ASSERT_TRUE(child.MoveTo(Aim(leaves[3]->Position().XY(), child.Pointer(), nozzle)));
    child.HoldSteps();
    ASSERT_GE(Blower()._count, 1);
    EXPECT_EQ(Blower().particle->rateOverTime, TreeAirblower::kEmissionRate);
    child.Hold(40);
    EXPECT_EQ(Blower().particle->rateOverTime, 0);
    child.Release();
}

}  // namespace
}  // namespace lumeko::testing
