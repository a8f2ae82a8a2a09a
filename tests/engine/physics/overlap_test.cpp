/*
 * Tests the world's spatial queries: points, circles and rays against colliders of various shapes,
 * transforms and layers. A table of shapes feeds one parameterized test, which asks both the
 * collider and the world about the same point; the remaining tests build small scenes by hand.
 * Queries are mostly made without a step first, so they must see changes to transforms, sizes and
 * enabled state at once. Layer masks carry one bit per layer, and the last test covers shape data
 * from which no shape can be built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::EdgeCollider2D;
using engine::Object;
using engine::PolygonCollider2D;
using engine::Vec2;
using engine::Vec3;

namespace {

struct PointCase {
    const char* name;
    // A function rather than a finished collider, because the object that will own it is created
    // only when the test runs.
    std::function<Collider2D&(Object&)> make;
    Vec3 position;
    float rotationDeg;
    Vec3 scale;
    Vec2 point;
    // The expected answer for both the collider and the world query.
    bool inside;
};

// The offset is in the object's local space, so scale and rotation move the circle's centre as
// well.
Collider2D& Circle(Object& o, float r, Vec2 offset = {}) {
    auto& c = o.AddComponent<CircleCollider2D>(r);
    c.SetOffset(offset);
    return c;
}
Collider2D& Box(Object& o, Vec2 size, Vec2 offset = {}) {
    auto& c = o.AddComponent<BoxCollider2D>(size);
    c.SetOffset(offset);
    return c;
}
// A 2 by 2 square without its upper right unit square. The notch tells a true concave shape from
// its convex hull.
Collider2D& LShape(Object& o) {
    return o.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
}
// Not symmetric about the y axis, so a mirrored copy can be told from the original. A negative x
// scale also reverses the order in which its corners run.
Collider2D& Triangle(Object& o) { return o.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}); }

// Points sit close to the borders to catch wrong scaling. With scale 2 and offset 1 the circle is
// centred at x = 2 with radius 1, so 2.9 is in and 0.9 is out. The unit box turned by 45 degrees
// reaches 0.707 along the axes, so 0.69 is in; (0.45, 0.45) is 0.636 from the centre along a face
// normal, where the box ends at 0.5.
const PointCase kPointCases[] = {
    {"circle_inside", [](Object& o) -> Collider2D& { return Circle(o, 0.5f); }, {2, 1, 0}, 0, {1, 1, 1}, {2.4f, 1}, true},
    {"circle_outside", [](Object& o) -> Collider2D& { return Circle(o, 0.5f); }, {2, 1, 0}, 0, {1, 1, 1}, {2.6f, 1}, false},
    {"circle_takes_larger_scale", [](Object& o) -> Collider2D& { return Circle(o, 0.5f); }, {2, 1, 0}, 0, {2, 1, 1}, {2, 1.9f}, true},
    {"circle_offset_scaled", [](Object& o) -> Collider2D& { return Circle(o, 0.5f, {1, 0}); }, {0, 0, 0}, 0, {2, 2, 1}, {2.9f, 0}, true},
    {"circle_offset_leaves_origin", [](Object& o) -> Collider2D& { return Circle(o, 0.5f, {1, 0}); }, {0, 0, 0}, 0, {2, 2, 1}, {0.9f, 0}, false},
    {"circle_offset_rotates", [](Object& o) -> Collider2D& { return Circle(o, 0.3f, {1, 0}); }, {0, 0, 0}, 90, {1, 1, 1}, {0, 1}, true},
    {"box_rotated_long_axis", [](Object& o) -> Collider2D& { return Box(o, {2, 1}); }, {0, 0, 0}, 90, {1, 1, 1}, {0, 0.9f}, true},
    {"box_rotated_short_axis", [](Object& o) -> Collider2D& { return Box(o, {2, 1}); }, {0, 0, 0}, 90, {1, 1, 1}, {0.9f, 0}, false},
    {"box_rotated_45_corner", [](Object& o) -> Collider2D& { return Box(o, {1, 1}); }, {0, 0, 0}, 45, {1, 1, 1}, {0.45f, 0.45f}, false},
    {"box_rotated_45_tip", [](Object& o) -> Collider2D& { return Box(o, {1, 1}); }, {0, 0, 0}, 45, {1, 1, 1}, {0.69f, 0}, true},
    {"box_offset_rotated", [](Object& o) -> Collider2D& { return Box(o, {0.5f, 0.5f}, {1, 0}); }, {0, 0, 0}, 90, {1, 1, 1}, {0, 1}, true},
    {"box_nonuniform_scale_in", [](Object& o) -> Collider2D& { return Box(o, {1, 1}); }, {0, 0, 0}, 0, {1, 3, 1}, {0, 1.4f}, true},
    {"box_nonuniform_scale_out", [](Object& o) -> Collider2D& { return Box(o, {1, 1}); }, {0, 0, 0}, 0, {1, 3, 1}, {0.6f, 0}, false},
    {"box_z_ignored", [](Object& o) -> Collider2D& { return Box(o, {1, 1}); }, {5, 5, 7}, 0, {1, 1, 1}, {5.3f, 4.7f}, true},
    {"concave_notch_is_empty", [](Object& o) -> Collider2D& { return LShape(o); }, {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 1.5f}, false},
    {"concave_upper_arm", [](Object& o) -> Collider2D& { return LShape(o); }, {0, 0, 0}, 0, {1, 1, 1}, {0.5f, 1.5f}, true},
    {"concave_lower_arm", [](Object& o) -> Collider2D& { return LShape(o); }, {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 0.5f}, true},
    {"polygon_mirrored_in", [](Object& o) -> Collider2D& { return Triangle(o); }, {0, 0, 0}, 0, {-1, 1, 1}, {-0.2f, 0.2f}, true},
    {"polygon_mirrored_out", [](Object& o) -> Collider2D& { return Triangle(o); }, {0, 0, 0}, 0, {-1, 1, 1}, {0.2f, 0.2f}, false},
    {"edge_on_segment", [](Object& o) -> Collider2D& { return o.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, 0}, {1, 0}}); }, {0, 2, 0}, 0, {1, 1, 1}, {0.5f, 2}, true},
    {"edge_beside_segment", [](Object& o) -> Collider2D& { return o.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-1, 0}, {1, 0}}); }, {0, 2, 0}, 0, {1, 1, 1}, {0.5f, 2.1f}, false},
};

class OverlapPointTest : public lumeko::testing::PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlapPointTest, ColliderAndWorldAgree) {
    const PointCase& c = GetParam();
    Object& o = engine->CreateObject("shape");
    o.SetPosition(c.position);
    o.SetEuler({0, 0, c.rotationDeg});
    o.SetLocalScale(c.scale);
    // Added after the transform is set, so the shape has to be built from the current position,
    // rotation and scale.
    Collider2D& collider = c.make(o);
    EXPECT_EQ(collider.OverlapPoint(c.point), c.inside);
    // Comparing with the collider's address handles both outcomes: for an outside point the query
    // returns something else, here null, and the comparison is false as expected.
    EXPECT_EQ(world.OverlapPoint(c.point) == &collider, c.inside) << "the world query must see the same shape";
}

INSTANTIATE_TEST_SUITE_P(Shapes, OverlapPointTest, ::testing::ValuesIn(kPointCases),
                         [](const auto& info) { return std::string(info.param.name); });

using QueryTest = lumeko::testing::PhysicsTest;

TEST_F(QueryTest, DisabledOrInactiveCollidersAreNotHit) {
    Object& o = Make("box", {0, 0});
    auto& box = o.AddComponent<BoxCollider2D>(Vec2{1, 1});
    box.SetEnabled(false);
    EXPECT_FALSE(box.OverlapPoint({0, 0}));
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    // The collider is enabled again before its object is switched off, so the next miss can come
    // only from the inactive object.
    box.SetEnabled(true);
    o.SetActive(false);
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    o.SetActive(true);
    EXPECT_EQ(world.OverlapPoint({0, 0}), &box);
}

TEST_F(QueryTest, TransformChangesAreSeenWithoutAStep) {
    Object& o = Make("box", {0, 0});
    auto& box = o.AddComponent<BoxCollider2D>(Vec2{1, 1});
    o.SetPosition({4, 0, 0});
    EXPECT_EQ(world.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({4, 0}), &box);
    // Centred at 4 with width 10, the box now covers -1 to 9 and so the origin again.
    box.SetSize({10, 1});
    EXPECT_EQ(world.OverlapPoint({0, 0}), &box);
}

TEST_F(QueryTest, LayerMasksFilterPointAndCircleQueries) {
    Object& low = Make("low", {0, 0}, 3);
    auto& lowBox = low.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& high = Make("high", {0.2f, 0}, 9);
    auto& highCircle = high.AddComponent<CircleCollider2D>(0.5f);

    // The box ends at 0.5 and the circle begins at -0.3, so x = 0.1 lies in both; the masks below
    // then choose between them.
    EXPECT_EQ(world.OverlapPointAll({0.1f, 0}).size(), 2u);
    EXPECT_EQ(world.OverlapPoint({0.1f, 0}, 1u << 9), &highCircle);
    EXPECT_EQ(world.OverlapPoint({0.1f, 0}, 1u << 3), &lowBox);
    EXPECT_EQ(world.OverlapPoint({0.1f, 0}, 1u << 4), nullptr);

    // A circle reaching only the box's edge; the circle collider is farther.
    EXPECT_EQ(world.OverlapCircleAll({-0.8f, 0}, 0.35f), (std::vector<Collider2D*>{&lowBox}));
    // Reaches to -0.55, just short of the box's edge at -0.5.
    EXPECT_TRUE(world.OverlapCircleAll({-0.8f, 0}, 0.25f).empty());
    // Reaches back to 0.69, inside the circle's edge at 0.7 but well clear of the box's at 0.5.
    EXPECT_EQ(world.OverlapCircle({1.0f, 0}, 0.31f, 1u << 9), &highCircle);
    EXPECT_EQ(world.OverlapCircle({1.0f, 0}, 0.31f, 1u << 3), nullptr);
}

TEST_F(QueryTest, RaycastReturnsNearestHitOnMaskedLayers) {
    Object& near = Make("near", {3, 0}, 1);
    auto& nearBox = near.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& far = Make("far", {6, 0}, 2);
    auto& farBox = far.AddComponent<BoxCollider2D>(Vec2{1, 1});

    // The direction has length 2 on purpose. The hit must still be at distance 2.5, so distances
    // are in world units and not multiples of the vector.
    auto hit = world.Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), &nearBox);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

    // The mask leaves out the nearer box, so the ray passes it and hits the far one at 6 - 0.5 =
    // 5.5.
    hit = world.Raycast({0, 0}, {1, 0}, 10, 1u << 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), &farBox);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);

    // The ray stops 0.1 before the near box's face at 2.5.
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}, 10));
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 10)) << "no direction: no hit";
}

TEST_F(QueryTest, BadShapeDataLogsOnceAndMakesNoShape) {
    // Capture starts before any shape exists, so messages logged on creation are counted too.
    lumeko::testing::LogCapture log;
    Object& bow = Make("bowtie", {0, 0});
    // The first and third edges cross at (1, 1), so the outline intersects itself.
    auto& bowtie = bow.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    Object& flat = Make("flat", {5, 0});
    auto& box = flat.AddComponent<BoxCollider2D>(Vec2{0, 1});
    Object& line = Make("line", {-5, 0});
    // Two points enclose no area.
    line.AddComponent<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}});
    Object& far = Make("far", {0, 50}, 40);
    far.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& tool = Make("tool", {5, 0});
    tool.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    // Covers x = 2 to 8 around the flat box, so a shape made from it by mistake would raise the
    // touching count.
    tool.AddComponent<CircleCollider2D>(3.0f);
    StepPhysics(3);
    // The point is outside both lobes of the bow tie but within its convex hull, so it would be
    // hit if the bad outline were replaced by the hull.
    EXPECT_FALSE(bowtie.OverlapPoint({1, 0.2f}));
    EXPECT_FALSE(box.OverlapPoint({5, 0})) << "a zero-width box has no area";
    EXPECT_EQ(world.OverlapPoint({-4.5f, 0}), nullptr);
    EXPECT_EQ(world.TouchingPairCount(), 0) << "shapes that could not be made touch nothing";

    // Counts log lines containing a fragment. After three steps and several queries, a count of 1
    // shows that the message is not repeated.
    const auto count = [&](const std::string& fragment) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    };
    EXPECT_EQ(count("bowtie"), 1);
    EXPECT_EQ(count("outside 0..31"), 1);
    EXPECT_EQ(world.OverlapPoint({0, 50}, 1u << 0), far.GetComponent<BoxCollider2D>()) << "a bad layer counts as 0";
}

}  // namespace
