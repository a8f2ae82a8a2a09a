/*
 * Checks the transform maths and the object tree: local to world conversion, reparenting, sibling
 * order, Euler angles and activation. Most tests share one parent with one child, both created at
 * the scene root's side of a fresh engine, and change local values before reading world ones.
 * Vectors are compared with a tolerance because rotations go through floating-point trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

using engine::Object;
using engine::Quat;
using engine::Vec3;
using lumeko::testing::TestEngine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    TestEngine engine;
    // The initialisers run in declaration order, so the engine must stay above the parent and the
    // parent above the child.
    Object& parent = engine->CreateObject("parent");
    Object& child = parent.CreateChild("child");
};

TEST_F(TransformTest, WorldFollowsParentTranslationRotationAndScale) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEuler({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({1, 0, 0});
    // Scale is applied first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns
    // 90 degrees to (0,2,0) and moves to (10,2,0).
    ExpectNear(child.Position(), {10, 2, 0});
    ExpectNear(child.Up(), {-1, 0, 0});
    ExpectNear(child.WorldScale(), {2, 2, 1});
    ExpectNear(child.Euler(), {0, 0, 90});

    child.SetPosition({10, -4, 0});
    // The inverse runs the other way: (10,-4,0) less the parent's position is (0,-4,0), turned
    // back by 90 degrees is (-4,0,0), and halved is (-2,0,0).
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({3, 4, 5})), {3, 4, 5});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocal) {
    parent.SetLocalPosition({5, 5, 0});
    parent.SetLocalScale({2, 2, 2});
    Object& other = engine->CreateObject("other");
    other.SetLocalPosition({1, 1, 0});
    other.SetLocalEuler({0, 0, 30});

    // With true the world pose is kept, so the local values must change: the position becomes
    // (1-5)/2 = -2 on x and y, and the scale 0.5.
    other.SetParent(&parent, true);
    ExpectNear(other.Position(), {1, 1, 0});
    ExpectNear(other.WorldScale(), {1, 1, 1});
    ExpectNear(other.Euler(), {0, 0, 30});
    EXPECT_EQ(engine->ActiveScene().RootCount(), 1);

    // With false the local values are kept and the object moves in the world; without a parent,
    // local and world positions are the same.
    other.SetParent(nullptr, false);
    ExpectNear(other.Position(), other.LocalPosition());
    EXPECT_EQ(engine->ActiveScene().RootCount(), 2);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    // Accepting this would make a cycle, so both links must stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.Parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    Object& second = parent.CreateChild("second");
    Object& third = parent.CreateChild("third");
    third.CreateChild("leaf");
    EXPECT_EQ(third.SiblingIndex(), 2);
    // The order goes from child, second, third to third, child, second; moving second to the front
    // then gives second, third, child.
    third.SetSiblingIndex(0);
    EXPECT_EQ(parent.Child(0), &third);
    EXPECT_EQ(child.SiblingIndex(), 1);
    second.SetAsFirstSibling();
    EXPECT_EQ(parent.Child(0), &second);
    EXPECT_EQ(parent.Find("third/leaf")->Name(), "leaf");
    EXPECT_EQ(parent.Find("third/none"), nullptr);
    EXPECT_EQ(parent.Child(9), nullptr);
}

TEST(EulerTest, RoundTripsAndWrapsAngles) {
    struct Case { Vec3 in, out; };
    const Case cases[] = {
        {{0, 0, 90}, {0, 0, 90}}, {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},
        {{30, 0, 0}, {30, 0, 0}}, {{0, 180, 0}, {0, 180, 0}}, {{10, 20, 30}, {10, 20, 30}},
    };
    // The tolerance is a hundredth of a degree, looser than the default. Negative and oversized
    // angles come back in the positive turn: -90 as 270 and 450 as 90.
    for (const auto& c : cases) ExpectNear(Quat::Euler(c.in).ToEuler(), c.out, 1e-2f);
    // The signed shortest way is taken across the 0/360 seam, so 350 to 10 is 20 and not -340.
    EXPECT_FLOAT_EQ(engine::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(engine::DeltaAngle(10, 350), -20);
    // The half turn has one form, the positive one, so -180 becomes 180.
    EXPECT_FLOAT_EQ(engine::WrapAngle180(-180), 180);
}

TEST_F(TransformTest, ActivationFollowsHierarchy) {
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Object& loose = engine->CreateObject("loose");
    // Joining an inactive parent is enough to make an object inactive in the hierarchy, without
    // touching its own flag.
    loose.SetParent(&parent);
    EXPECT_FALSE(loose.ActiveInHierarchy());
}

}  // namespace
