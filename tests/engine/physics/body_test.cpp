/*
 * Drives rigidbodies through the engine's 2D physics and compares the outcome with hand-worked
 * motion: falling, freezing, forces, teleports and contact. A test builds its scene with Make and
 * AddComponent, changes settings on the body, lets StepPhysics advance the world, then reads the
 * result back from the Object's transform or from the body. The expected numbers assume a step of
 * 0.02 s, so 50 steps are one second; with another step length they would have to be worked out
 * again.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/physics/physics_fixture.h"

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::CollisionDetection2D;
using engine::ForceMode2D;
using engine::Object;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::Vec2;

namespace {

using BodyTest = lumeko::testing::PhysicsTest;

TEST_F(BodyTest, GravityScaleSetsHowFarABodyFalls) {
    struct Row {
        float gravityScale;
        float expectedDrop;  // 0.5 g t^2 for t = 1 s, give or take the integrator
    };
    const Row rows[] = {{0, 0}, {1, 4.905f}, {2, 9.81f}};
    std::vector<Object*> objects;
    for (const Row& row : rows) {
        // Balls start 3 units apart (x = 0, 3, 6) with a radius of 0.25, so they cannot touch and
        // disturb each other's fall.
        Object& o = Make("ball", {objects.size() * 3.0f, 20});
        o.AddComponent<Rigidbody2D>().SetGravityScale(row.gravityScale);
        o.AddComponent<CircleCollider2D>(0.25f);
        objects.push_back(&o);
    }
    StepPhysics(50);
    for (size_t i = 0; i < objects.size(); ++i) {
        const float drop = 20 - objects[i]->Position().y;
        // The tolerance grows with the drop because the integrator's error does. Updating velocity
        // before position gives 9.81 * 0.0004 * 1275 = 5.003 after 50 steps instead of 4.905,
        // within the 0.247 allowed at scale 1.
        EXPECT_NEAR(drop, rows[i].expectedDrop, 0.1f + rows[i].expectedDrop * 0.03f) << "gravity scale " << rows[i].gravityScale;
        EXPECT_NEAR(objects[i]->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f * rows[i].gravityScale, 0.05f);
    }
}

TEST_F(BodyTest, FrozenAxisHoldsUntilTheConstraintIsCleared) {
    Object& o = Make("ball", {0, 5});
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>(0.25f);
    rb.SetConstraints(RigidbodyConstraints2D::FreezePositionY);
    rb.SetVelocity({2, 0});
    // 25 steps are 0.5 s, so 2 units/s along the free axis gives x = 1.
    StepPhysics(25);
    EXPECT_FLOAT_EQ(o.Position().y, 5);
    EXPECT_NEAR(o.Position().x, 1.0f, 0.02f) << "the free axis still moves";

    rb.SetConstraints(RigidbodyConstraints2D::None);
    StepPhysics(25);
    // Half a second of free fall from 5 is about 1.23 units, which ends near 3.77.
    EXPECT_LT(o.Position().y, 4.0f);
}

TEST_F(BodyTest, FrozenRotationKeepsAnglesUnderTorque) {
    Object& o = Make("box", {0, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    o.AddComponent<BoxCollider2D>(Vec2{1, 1});
    rb.SetFixedRotation(true);
    rb.AddTorque(50, ForceMode2D::Impulse);
    StepPhysics(10);
    EXPECT_FLOAT_EQ(o.Euler().z, 0);
    rb.SetFixedRotation(false);
    // A fresh impulse is given after the release, so the turning checked below does not depend on
    // what became of the first one.
    rb.AddTorque(5, ForceMode2D::Impulse);
    StepPhysics(10);
    EXPECT_GT(rb.AngularVelocity(), 0);
    EXPECT_NE(o.Euler().z, 0);
}

TEST_F(BodyTest, FastBodyDoesNotTunnelThroughAThinWall) {
    Object& wall = Make("wall", {0, 0});
    // Wall thickness plus ball diameter is 0.05 + 0.2 = 0.25, less than the 0.6 travelled per
    // step, so sampling positions alone could miss the overlap.
    wall.AddComponent<BoxCollider2D>(Vec2{0.05f, 4});
    Object& racer = Make("racer", {-5, 0});
    auto& rb = racer.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetCollisionDetection(CollisionDetection2D::Continuous);
    racer.AddComponent<CircleCollider2D>(0.1f);
    Listen(racer);
    rb.SetVelocity({30, 0});
    StepPhysics(30);  // 0.6 units per step: a discrete step would jump the wall
    EXPECT_LT(racer.Position().x, 0);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "racer:enter:wall"), journal.end());
}

TEST_F(BodyTest, ForcesImpulsesMassAndDamping) {
    Object& a = Make("a", {0, 0});
    auto& light = a.AddComponent<Rigidbody2D>();
    light.SetGravityScale(0);
    a.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& b = Make("b", {0, 5});
    auto& heavy = b.AddComponent<Rigidbody2D>();
    heavy.SetGravityScale(0);
    b.AddComponent<BoxCollider2D>(Vec2{1, 1});
    heavy.SetMass(4);
    EXPECT_FLOAT_EQ(light.Mass(), 1) << "unit density on a unit box";
    EXPECT_FLOAT_EQ(heavy.Mass(), 4);

    light.AddForce({2, 0}, ForceMode2D::Impulse);
    heavy.AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(light.Velocity().x, 2);
    // The same impulse of 2 on mass 4 changes the speed by 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(heavy.Velocity().x, 0.5f);

    heavy.SetLinearDamping(5);
    StepPhysics(20);
    // Damping of 5 over 0.4 s leaves about 0.5 * e^-2 = 0.07, while the undamped body keeps its
    // speed.
    EXPECT_LT(heavy.Velocity().x, 0.1f);
    EXPECT_NEAR(light.Velocity().x, 2, 1e-4f);

    light.AddForce({50, 0});  // a force over one step of 0.02 s
    StepPhysics();
    // 50 * 0.02 s / mass 1 adds 1 to the existing speed of 2.
    EXPECT_NEAR(light.Velocity().x, 3, 1e-3f);
}

TEST_F(BodyTest, VelocityClampAndSettingsMadeWhileDisabled) {
    Object& o = Make("ball", {0, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({30, 40});
    // The speed is 50, so clamping to 10 scales both components by 0.2 and keeps the direction.
    rb.ClampVelocity(10);
    EXPECT_NEAR(rb.Velocity().x, 6, 1e-4f);
    EXPECT_NEAR(rb.Velocity().y, 8, 1e-4f);

    rb.SetEnabled(false);
    // Set while no body exists, this velocity must be remembered by the component and applied on
    // enabling: 1 unit/s for 50 steps then gives x = 1.
    rb.SetVelocity({1, 0});
    StepPhysics(5);
    EXPECT_FLOAT_EQ(o.Position().x, 0) << "no body while disabled";
    rb.SetEnabled(true);
    StepPhysics(50);
    EXPECT_NEAR(o.Position().x, 1, 0.03f);
}

TEST_F(BodyTest, DynamicBodiesWriteBackAndFollowTeleports) {
    Object& o = Make("ball", {0, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>(0.25f);
    StepPhysics(10);
    EXPECT_LT(o.Position().y, 0);
    o.SetPosition({7, 3, 2});
    StepPhysics();
    EXPECT_NEAR(o.Position().x, 7, 1e-4f);
    EXPECT_LT(o.Position().y, 3);
    // The teleport may keep the fall speed: eleven steps of gravity make about 2.16 units/s, or
    // 0.043 units in this step, so y lands near 2.957.
    EXPECT_GT(o.Position().y, 2.9f);
    EXPECT_FLOAT_EQ(o.Position().z, 2) << "z is the game's";

    rb.SetType(BodyType::Kinematic);
    // Clears the speed left from falling, since a kinematic body still moves by its own velocity.
    rb.SetVelocity({0, 0});
    const float y = o.Position().y;
    StepPhysics(10);
    EXPECT_FLOAT_EQ(o.Position().y, y) << "kinematic bodies ignore gravity";
}

TEST_F(BodyTest, KinematicBodyMovedByTransformCarriesADynamicOne) {
    Object& ground = Make("paddle", {0, 0});
    ground.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    ground.AddComponent<BoxCollider2D>(Vec2{4, 0.5f});
    Object& ball = Make("ball", {0, 1});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(0.25f);
    StepPhysics(60);
    // Half the paddle's height plus the ball's radius is 0.25 + 0.25 = 0.5.
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.03f);
    for (int i = 1; i <= 20; ++i) {
        // Twenty moves of 0.05 lift the paddle by 1 unit, so the ball's resting height goes from
        // 0.5 to 1.5.
        ground.SetPosition({0, 0.05f * i, 0});
        StepPhysics();
    }
    EXPECT_GT(ball.Position().y, 1.4f) << "pushed up, not passed through";
    StepPhysics(60);  // it flies on a little when the paddle stops, then settles
    EXPECT_NEAR(ground.Position().y, 1, 1e-5f);
    EXPECT_NEAR(ball.Position().y, 1.5f, 0.05f) << "lifted with the paddle, resting on it";
}

}  // namespace
