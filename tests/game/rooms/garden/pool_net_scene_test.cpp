#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

class PoolNetTest : public PoolTest {
protected:
    engine::Object& Leaf(int i) { return *Scene()->listLeaf[static_cast<size_t>(i)]; }
    /// Leaves beyond the first `keep` stop floating where the net can reach them.
    void KeepLeaves(int keep) {
        for (int i = keep; i < static_cast<int>(Scene()->listLeaf.size()); ++i)
            Leaf(i).GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    }
    const std::string& NetSlot(const char* slot) {
        return Net().Owner().GetComponent<engine::SkeletonAnimation>()->Attachment(slot);
    }
    /// The top sweep only: every leaf, and the dirt of the upper part of the band.
    static std::vector<engine::Vec2> TopSweep() {
        return {{pool_layout::kDirtAt.x + 3.8f, -1.3f}, {pool_layout::kDirtAt.x - 3.8f, -1.3f}};
    }
};

// The net is done only when both hold: the surface clear and ten leaves taken.
TEST_F(PoolNetTest, NineLeavesOnAClearSurfaceDoNotEndTheStepTheTenthEndsItAtTheNextCheck) {
    Open();
    KeepLeaves(9);
    Skim(Sweeps());
    ASSERT_TRUE(Net().Surface()->IsClear());
    EXPECT_EQ(Net()._countLeaf, 9);
    engine_.StepSeconds(2);
    EXPECT_EQ(Scene()->nStep, PoolScene::kNet);
    EXPECT_TRUE(InputOn(Net())) << "still playable";

    Leaf(9).GetComponent<engine::BoxCollider2D>()->SetEnabled(true);
    const engine::Vec2 leaf = Leaf(9).Position().XY();
    Skim({leaf + engine::Vec2{0.6f, 0}, leaf});
    EXPECT_EQ(Net()._countLeaf, 10);
    ASSERT_TRUE(child.WaitUntil([this] { return Net().Done(); }));
    EXPECT_FALSE(InputOn(Net())) << "the net lets go for good";
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == PoolScene::kHose; }));
}

TEST_F(PoolNetTest, EveryLeafTakenWhileDirtRemainsWaitsForTheSurface) {
    Open();
    Skim(TopSweep());
    ASSERT_EQ(Net()._countLeaf, 12) << "one sweep along the band reaches every leaf";
    ASSERT_FALSE(Net().Surface()->IsClear());
    engine_.StepSeconds(2);
    EXPECT_EQ(Scene()->nStep, PoolScene::kNet);
    Skim({{pool_layout::kDirtAt.x - 3.8f, -1.78f}, {pool_layout::kDirtAt.x + 3.8f, -1.78f}});
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == PoolScene::kHose; }));
}

// Every leaf is pushed a unit away from the net and fades, the eleventh and twelfth too; the net
// shows a leaf slot more at 3, 6 and 9 leaves and nothing more after that.
TEST_F(PoolNetTest, EachLeafIsTakenOnceAndTheNetFillsAtThreeSixAndNine) {
    Open();
    std::vector<engine::Vec3> before;
    for (int i = 0; i < 12; ++i)
        before.push_back(Leaf(i).Position());
    ASSERT_TRUE(child.Press(Net().Owner()));
    const engine::Vec2 grab = child.Pointer() - Net().Owner().Position().XY();
    // Leaves from the right, in the order the net meets them.
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i)
        order[static_cast<size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return before[a].x > before[b].x; });
    std::vector<int> seen;
    for (int leaf : order) {
        ASSERT_TRUE(child.MoveTo(before[static_cast<size_t>(leaf)].XY() + grab, 0.1f));
        child.HoldSteps();
        const int c = Net()._countLeaf;
        seen.push_back(c);
        SCOPED_TRACE(c);
        EXPECT_EQ(NetSlot("dirt_leaf_1"), c >= 3 ? "dirt_leaf_1" : "");
        EXPECT_EQ(NetSlot("dirt_leaf_2"), c >= 6 ? "dirt_leaf_2" : "");
        EXPECT_EQ(NetSlot("dirt_leaf_3"), c >= 9 ? "dirt_leaf_3" : "");
    }
    child.Release();
    EXPECT_EQ(Net()._countLeaf, 12) << "the eleventh and twelfth count too";
    EXPECT_LT(seen.front(), 3) << "the slots were seen empty";
    engine_.StepSeconds(0.4);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Leaf(i).GetComponent<engine::BoxCollider2D>()->Enabled()) << "taken once";
        EXPECT_NEAR(engine::Distance(Leaf(i).Position(), before[static_cast<size_t>(i)]), 1.0f, 0.02f);
        EXPECT_NEAR(Leaf(i).GetComponent<engine::SpriteRenderer>()->GetColor().a, 0, 1e-3f);
    }
}

// A release while the net lies on leaves takes none; the dirt in the net shows only once 40 % of
// the surface is clean, growing with it.
TEST_F(PoolNetTest, ALetGoNetTakesNothingAndItsDirtShowsFromFortyPercentClean) {
    Open();
    const engine::Vec2 leaf = Scene()->listLeaf[10]->Position().XY();  // the rightmost, by the net
    Skim({leaf + engine::Vec2{2, 0}});
    const int taken = Net()._countLeaf;
    Net().Owner().SetPosition({leaf.x, leaf.y, 0});  // lying on the leaf, not held
    engine_.StepSeconds(0.5);
    EXPECT_EQ(Net()._countLeaf, taken);

    auto* skeleton = Net().Owner().GetComponent<engine::SkeletonAnimation>();
    EXPECT_LT(Net().Surface()->GetRate(), 0.399f);
    EXPECT_EQ(skeleton->SlotColor(PoolCloth::kDirtSlot).a, 0) << "nothing shows below 39.9 %";
    Skim(Sweeps());
    engine_.StepSeconds(0.35);
    EXPECT_GT(skeleton->SlotColor(PoolCloth::kDirtSlot).a, 0.7f)
        << "the cleaner the pool, the fuller the net";
    EXPECT_LT(PoolCloth::DirtAlpha(0.3f), 0);
    EXPECT_NEAR(PoolCloth::DirtAlpha(0.999f), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace lumeko::testing
