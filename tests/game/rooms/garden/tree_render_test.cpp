#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "tests/game/rooms/garden/tree_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

// The tree drawn offscreen at 1280 x 720. LUMEKO_SCREENSHOT_DIR keeps garden_tree_<shape>_before.png
// (the overgrown tree with the outline) and garden_tree_<shape>_after.png (the pruned shape) for
// bear, heart and star, and garden_tree_ground_before.png / garden_tree_ground_after.png.
namespace lumeko::testing {
namespace {

const char* const kShapeNames[] = {"bear", "heart", "star"};

class TreeRenderTest : public TreeTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    /// Where each overgrown leaf's picture is, half its length out from the crown.
    std::vector<engine::Vec2> LeafPoints() {
        std::vector<engine::Vec2> points;
        for (const auto& leaf : Scene().listLeafCut) {
            const engine::Vec3 at = leaf->Owner().Position();
            const engine::Vec3 out = at - Scene().listLeafLeft[0]->Position();
            points.push_back((at + out * (0.4f / out.Length())).XY());
        }
        return points;
    }
    static bool Greenish(engine::Rgba8 p) { return p.g > p.r + 30 && p.g > p.b + 30; }
    engine::RenderSystem* render_ = nullptr;
};

// The overgrown leaves are drawn around the outline and are gone once the shape is cut.
TEST_P(TreeRenderTest, TheOvergrownLeavesAreGoneOnceTheShapeIsCut) {
    const int shape = GetParam();
    const std::string name = kShapeNames[shape];
    DataMNG::Instance().treeIndex = shape;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(child.WaitForInput(Scissors().Owner()));
    const std::vector<engine::Vec2> points = LeafPoints();
    const engine::Image before = ReadFrame(*render_, "garden_tree_" + name + "_before.png");
    ASSERT_NO_FATAL_FAILURE(CutShape());
    engine_.StepSeconds(3.0);
    ASSERT_LT(Scene().mainCamera->Position().y, 5.01f);
    ASSERT_GT(Scene().mainCamera->Position().y, 4.99f) << "the camera is still on the crown";
    const engine::Image after = ReadFrame(*render_, "garden_tree_" + name + "_after.png");
    int green = 0, gone = 0;
    for (const engine::Vec2 p : points) {
        const bool wasGreen = Greenish(PixelAtWorld(*engine_, before, p));
        green += wasGreen ? 1 : 0;
        gone += wasGreen && !Greenish(PixelAtWorld(*engine_, after, p)) ? 1 : 0;
    }
    EXPECT_GE(green, static_cast<int>(points.size()) * 8 / 10) << "the leaves are drawn before the cut";
    EXPECT_GE(gone, green * 8 / 10) << "and gone after it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeRenderTest, ::testing::Values(0, 1, 2));

class TreeGroundRenderTest : public TreeRenderTest {};

// On the ground the fallen leaves and the trash are drawn, and gone once binned and blown away.
TEST_F(TreeGroundRenderTest, TheFallenLeavesAndTrashAreGoneAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(CutShape());
    ASSERT_TRUE(child.WaitForInput(Scene().tongs->Owner()));
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene().StepSequence().IsActive(); }));
    std::vector<engine::Vec2> spots;
    for (const auto& leaf : Scene().listLeafFallen)
        spots.push_back(leaf->Position().XY());
    for (const auto& item : Scene().listTrash)
        spots.push_back(item->Position().XY());
    const engine::Image before = ReadFrame(*render_, "garden_tree_ground_before.png");
    for (const auto& item : Scene().listTrash)
        ASSERT_NO_FATAL_FAILURE(BinItem(item));
    ASSERT_NO_FATAL_FAILURE(BlowAll());
    engine_.StepSeconds(2.2);
    const engine::Image after = ReadFrame(*render_, "garden_tree_ground_after.png");
    int changed = 0;
    for (const engine::Vec2 p : spots)
        changed += Near(PixelAtWorld(*engine_, before, p), PixelAtWorld(*engine_, after, p), 25) ? 0 : 1;
    EXPECT_GE(changed, static_cast<int>(spots.size()) - 2) << "the ground is clear";
}

}  // namespace
}  // namespace lumeko::testing
