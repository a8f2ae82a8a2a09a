/*
 * Plays the tree activity from the garden hub and back, once for each shape, and checks what the
 * hub saves and shows. Shape n is reached by entering n + 1 times, so the saved index has to start
 * at 0. The fixture's gestures then run in the order cut, bin, blow, since each step opens the
 * next.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "game/core/interactive_object.h"
#include "game/core/rendering_object.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/garden/tree_fixture.h"

namespace lumeko::testing {
namespace {

class TreePlaythroughTest : public TreeTest {
protected:
    TreePlaythroughTest() : TreeTest(true) {}

    // Null while no hub is loaded or none of its buttons leads to the tree, so a wait can poll it
    // during a scene change.
    InteractiveObject* TreeButton() {
        GardenContents* hub = engine_->FindFirst<GardenContents>();
        if (hub == nullptr)
            return nullptr;
        for (const auto& button : hub->buttons)
            if (button && button->sceneName == TreeScene::kSceneName)
                return button.Get();
        return nullptr;
    }
    // Parses the stored preferences, not the live DataMNG, so a value that was set but never
    // written does not pass.
    DataMNG Saved() {
        DataMNG saved;
        EXPECT_TRUE(DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved));
        return saved;
    }
};

class TreeShapePlaythrough : public TreePlaythroughTest, public ::testing::WithParamInterface<int> {};

// From the garden hub's tree button, by touch alone: the visits left by the back button move the
// shape on, then the child cuts the shape, bins the trash and blows the leaves away, and the hub
// takes the finished tree with its shape.
TEST_P(TreeShapePlaythrough, FromTheGardenHubsTreeButtonToTheHubsCelebration) {
    const int shape = GetParam();
    engine_.LoadNow(TreeScene::kHubScene);
    // For shape 2 the visits are 0, 1 and 2: the first two are left by back, the third stays open
    // for play.
    for (int visit = 0; visit <= shape; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(child.WaitUntil([this] { return TreeButton() != nullptr; }));
        ASSERT_TRUE(child.Tap(TreeButton()->Owner()));
        ASSERT_TRUE(
            child.WaitUntil([this] { return SceneIs(TreeScene::kSceneName) && TreeScene::Instance(); }));
        ASSERT_TRUE(child.WaitForTouch());
        EXPECT_EQ(DataMNG::TREE_INDEX, visit);
        if (visit == shape)
            break;
        child.PressBack();
        ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TreeScene::kHubScene); }));
    }
    const double start = engine_->Time().UnscaledTime();
    // A fatal failure inside a helper only returns from that helper; the wrapper ends the test
    // too.
    ASSERT_NO_FATAL_FAILURE(CutShape());
    ASSERT_NO_FATAL_FAILURE(BinAll());
    ASSERT_NO_FATAL_FAILURE(BlowAll());
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(TreeScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, TreeScene::kSceneIndex);
    ASSERT_TRUE(child.WaitUntil([this, shape] { return Saved().gardenTree == shape; }))
        << "the hub's character saves the tree's shape";
    // The next shape wraps round: after shape 2 it is (2 + 1) % 3 = 0.
    EXPECT_EQ(Saved().treeIndex, (shape + 1) % TreeScene::kShapes);
    GardenContents* hub = engine_->FindFirst<GardenContents>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->IsDone(0));
    const char* skins[] = {"bear", "heart", "star"};
    EXPECT_EQ(hub->renderingTree->Owner().GetComponent<engine::SkeletonAnimation>()->Skin(), skins[shape]);
    std::cout << "tree shape " << shape << " played in " << engine_->Time().UnscaledTime() - start
              << " simulated s\n";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeShapePlaythrough, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace lumeko::testing
