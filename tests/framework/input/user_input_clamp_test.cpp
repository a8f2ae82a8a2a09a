/*
 * Checks the limits that keep a target inside the visible area or a given box, and the paddings
 * those limits are reduced by. Most tests call Move with a far destination and compare where the
 * target stops; one drags with a scripted pointer to show that the limit does not disturb the
 * grab. The expected numbers follow from the camera's orthographic size of 5 and the collider's
 * extents. The last two tests read the paddings directly and resize a collider.
 */
#include <gtest/gtest.h>

#include "tests/framework/input/input_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Input::EColliderType;

struct ScreenCase {
    const char* name;
    int width;
    int height;
    float halfWidth;  // visible half width at orthographic size 5
};

class ScreenClampTest : public InputTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenClampTest, DragStopsWhereTheColliderMeetsTheVisibleEdge) {
    const ScreenCase& c = GetParam();
    render_->SetSize(c.width, c.height);
    Target& t = MakeTarget("t", {0, 0}, 0);
    // The collider has to stay inside, so its radius is taken off: 8.89 - 0.5 gives about 8.39 at
    // 16:9. Vertically the same rule gives 5 - 0.5 = 4.5 for every screen.
    const float maxX = c.halfWidth - 0.5f;
    const struct {
        engine::Vec3 to;
        engine::Vec2 expected;
    } moves[] = {{{100, 0, 0}, {maxX, 0}}, {{-100, 0, 0}, {-maxX, 0}}, {{0, 100, 0}, {0, 4.5f}},
                 {{0, -100, 0}, {0, -4.5f}}, {{1, 1, 0}, {1, 1}}};
    for (const auto& m : moves) {
        t.Move(m.to);
        EXPECT_NEAR(Pos(t).x, m.expected.x, 1e-3f) << m.to.x << "," << m.to.y;
        EXPECT_NEAR(Pos(t).y, m.expected.y, 1e-3f) << m.to.x << "," << m.to.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenClampTest,
                         ::testing::Values(ScreenCase{"Wide16x9", 1920, 1080, 5 * 16.0f / 9.0f},
                                           ScreenCase{"Wide21x9CappedAtMaxRatio", 2520, 1080, 5 * 2.16666f},
                                           ScreenCase{"SquareUsesTheFourByThreeArea", 1080, 1080, 5 * 4.0f / 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, DraggingPastTheEdgeHoldsThereAndFollowsAgainOnTheWayBack) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    Script().Drag({0, 0}, {{20, 0}, {2, 0}}, 10);
    engine_.Step(6);
    EXPECT_NEAR(Pos(t).x, 5 * 16.0f / 9.0f - 0.5f, 1e-3f) << "held at the edge while the finger is beyond it";
    engine_.Step(10);
    // The drag began at the target's centre, so it must end exactly under the pointer; an offset
    // taken again at the edge would leave it displaced.
    EXPECT_NEAR(Pos(t).x, 2, 1e-3f) << "the grab offset was kept";
}

TEST_F(InputTest, MovableBoundaryClampsToTheBoxWithoutItsScale) {
    engine::Object& area = engine_->CreateObject("area");
    area.SetPosition({1, 1, 0});
    area.SetLocalScale({3, 3, 1});
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetSize({4, 2});
    // The box centre is (1, 1) + (0.5, 0) = (1.5, 1), so it spans x from -0.5 to 3.5 and y from 0
    // to 2. Less the target's radius of 0.5 this leaves x from 0 to 3 and y from 0.5 to 1.5. The
    // area's scale of 3 enters neither the size nor the offset.
    box.SetOffset({0.5f, 0});
    Input().SetMovableBoundary(&box);
    Target& t = MakeTarget("t", {1, 1}, 0);
    t.Move({-10, 10, 0});
    EXPECT_NEAR(Pos(t).x, 0, 1e-3f);
    EXPECT_NEAR(Pos(t).y, 1.5f, 1e-3f);
    t.Move({10, -10, 0});
    EXPECT_NEAR(Pos(t).x, 3, 1e-3f);
    EXPECT_NEAR(Pos(t).y, 0.5f, 1e-3f);
}

TEST_F(InputTest, PaddingsFollowTheColliderShapeOffsetAndScale) {
    struct Case {
        const char* name;
        EColliderType type;
        void (*add)(engine::Object&);
        float left, right, top, bottom;
    };
    // Paddings are distances from the object's position to each side, so an offset to the right
    // shrinks the left one and grows the right one. The box has half width 1 and offset 0.5, which
    // gives 0.5 and 1.5, doubled by the x scale to 1 and 3.
    const Case cases[] = {
        {"circle", EColliderType::Circle,
         [](engine::Object& o) {
             auto& c = o.AddComponent<engine::CircleCollider2D>();
             c.SetRadius(0.5f);
             c.SetOffset({0.1f, 0.2f});
         },
         2 * 0.4f, 2 * 0.6f, 2 * 0.7f, 2 * 0.3f},  // the larger scale (2) for all sides
        {"box", EColliderType::Box,
         [](engine::Object& o) {
             auto& b = o.AddComponent<engine::BoxCollider2D>();
             b.SetSize({2, 1});
             b.SetOffset({0.5f, 0});
         },
         (1 - 0.5f) * 2, (1 + 0.5f) * 2, 0.5f * 1, 0.5f * 1},
        // The first point is the highest: the extent still counts it.
        {"polygon", EColliderType::Polygon,
         [](engine::Object& o) { o.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 2}, {-1, -1}, {1, -1}}); },
         1 * 2, 1 * 2, 1.5f * 1, 1.5f * 1},
    };
    for (const Case& c : cases) {
        engine::Object& object = engine_->CreateObject(c.name);
        object.SetActive(false);
        object.SetLocalScale({2, 1, 1});
        c.add(object);
        Target& t = object.AddComponent<Target>();
        t.useDrag = true;
        t.colliderType = c.type;
        // Added to the top alone, after scaling, so the other three sides show that it does not
        // leak into them.
        t.customPaddingTop = 0.25f;
        object.SetActive(true);
        EXPECT_NEAR(t.PaddingLeft(), c.left, 1e-4f) << c.name;
        EXPECT_NEAR(t.PaddingRight(), c.right, 1e-4f) << c.name;
        EXPECT_NEAR(t.PaddingTop(), c.top + 0.25f, 1e-4f) << c.name;
        EXPECT_NEAR(t.PaddingBottom(), c.bottom, 1e-4f) << c.name;
    }
}

TEST_F(InputTest, ResizingTheWrongColliderShapeIsLoggedAndChangesNothing) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    LogCapture capture;
    // The target carries a circle, so no box is found and the log names the object. The radius
    // call below suits the shape and takes effect.
    t.ModifyCollisionSize({3, 3});
    EXPECT_TRUE(capture.Contains("BoxCollider2D 찾을수 없습니다 t"));
    t.ModifyCollsionRadius(2);
    EXPECT_FLOAT_EQ(t.Owner().GetComponent<engine::CircleCollider2D>()->Radius(), 2);
}

}  // namespace
}  // namespace lumeko::testing
