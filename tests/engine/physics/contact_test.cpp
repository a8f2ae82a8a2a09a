/*
 * Checks which contact events listeners receive, and in which order, as shapes meet, stay together
 * and part. Listen hooks an object up to a shared journal of "owner:event:other" lines,
 * StepPhysics produces the events, and Take hands over what has gathered and leaves the journal
 * empty, so a comparison covers only the steps since the previous Take. Changes made between
 * steps, such as moves, layer changes or disabling, show up in the journal at the following step.
 * A pair that begins touching yields an enter and a stay in the same step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/engine/physics/physics_fixture.h"

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Object;
using engine::Rigidbody2D;
using engine::Vec2;
using lumeko::testing::ContactJournal;
using Journal = std::vector<std::string>;

namespace {

// Picks one listener's lines and keeps their order, so a test need not fix how the two sides of a
// pair interleave. The colon in the prefix stops an owner such as "ball1" from also matching
// "ball10".
Journal Of(const Journal& journal, const std::string& owner) {
    Journal out;
    for (const auto& line : journal)
        if (line.starts_with(owner + ":"))
            out.push_back(line);
    return out;
}

// How the target is made: no body at all, a static body or a kinematic one.
struct TargetCase {
    // Becomes the suffix of the generated test name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    // With nullopt the target gets a collider and no Rigidbody2D.
    std::optional<BodyType> body;
};

// Joins the physics fixture with the parameter, so the same sequence of moves runs against each
// kind of target.
class TransformToolTest : public lumeko::testing::PhysicsTest,
                          public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TransformToolTest, EnterStayEveryStepThenExit) {
    Object& target = Make("target", {0, 0});
    if (GetParam().body)
        target.AddComponent<Rigidbody2D>(*GetParam().body);
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(target);
    Object& tool = Make("tool", {-3, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    tool.AddComponent<CircleCollider2D>(0.5f);
    Listen(tool);

    // The circle reaches only to x = -2.5 and the box begins at -0.5, so nothing touches yet.
    StepPhysics(2);
    EXPECT_TRUE(Take().empty());

    // The circle's right edge is now at -0.3, 0.2 inside the box.
    tool.SetPosition({-0.8f, 0, 0});
    StepPhysics();
    Journal j = Take();
    EXPECT_EQ(Of(j, "tool"), (Journal{"tool:enter:target", "tool:stay:target"}));
    EXPECT_EQ(Of(j, "target"), (Journal{"target:enter:tool", "target:stay:tool"}));

    // Jumps to the far side of the box, still overlapping it (left edge 0.3, box edge 0.5). The
    // pair is touching at both ends of the jump, so three steps give three stays and no second
    // enter.
    tool.SetPosition({0.8f, 0.2f, 0});
    StepPhysics(3);
    j = Take();
    EXPECT_EQ(Of(j, "tool"), (Journal(3, "tool:stay:target")));
    EXPECT_EQ(Of(j, "target"), (Journal(3, "target:stay:tool")));
    EXPECT_EQ(tool.Position().x, 0.8f) << "a kinematic tool stays where the game put it";

    tool.SetPosition({3, 0, 0});
    // The second step makes sure that the exit is reported once and no stay follows it.
    StepPhysics(2);
    j = Take();
    EXPECT_EQ(Of(j, "tool"), (Journal{"tool:exit:target"}));
    EXPECT_EQ(Of(j, "target"), (Journal{"target:exit:tool"}));
}

INSTANTIATE_TEST_SUITE_P(Targets, TransformToolTest,
                         ::testing::Values(TargetCase{"no_body", std::nullopt},
                                           TargetCase{"static", BodyType::Static},
                                           TargetCase{"kinematic", BodyType::Kinematic}),
                         [](const auto& info) { return std::string(info.param.name); });

using ContactTest = lumeko::testing::PhysicsTest;

TEST_F(ContactTest, TwoStaticShapesNeverReport) {
    Object& a = Make("a", {0, 0});
    a.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(a);
    // The boxes overlap by 0.7, but neither object has a Rigidbody2D, so both count as static and
    // not even a touching pair is recorded.
    Object& b = Make("b", {0.3f, 0});
    b.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(b);
    StepPhysics(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(world.TouchingPairCount(), 0);
}

TEST_F(ContactTest, ContactCarriesTheOtherSideAndItsLayer) {
    Object& target = Make("target", {0, 0}, 7);
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& tool = Make("tool", {0.9f, 0}, 2);
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    auto& toolCollider = tool.AddComponent<CircleCollider2D>(0.5f);
    // This local is the listener on the tool and hides the fixture's journal of the same name. Its
    // last contact can still be read after Take has emptied the shared lines.
    auto& journal = Listen(tool);
    StepPhysics();
    ASSERT_FALSE(Take().empty());
    EXPECT_EQ(journal.last.collider.Get(), &toolCollider);
    EXPECT_EQ(journal.last.other.Get(), target.GetComponent<BoxCollider2D>());
    EXPECT_EQ(journal.last.otherLayer, 7);
    EXPECT_FALSE(journal.last.trigger);
    EXPECT_NEAR(journal.last.normal.x, 1, 1e-3f) << "from the box towards the circle";
    // The box ends at x = 0.5 and the circle begins at 0.9 - 0.5 = 0.4, so the contact point is
    // the middle of the overlap, 0.45.
    EXPECT_NEAR(journal.last.point.x, 0.45f, 0.01f);
}

// Ways a touching tool stops taking part.
struct EndCase {
    const char* name;
    // Takes the engine as well as the tool because destruction goes through Engine::Destroy, while
    // disabling is done on the object or component itself.
    std::function<void(engine::Engine&, Object& tool)> end;
    const char* toolName;  // how the target hears the tool in its exit
    // False when the tool's own listener is destroyed with it, leaving nobody on that side to be
    // told.
    bool toolHearsExit;
};

// Runs one scene for each way of ending a contact, so they share the same promise: one exit, then
// silence.
class ContactEndTest : public lumeko::testing::PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEndTest, ExitBeforeAnyFurtherStay) {
    Object& target = Make("target", {0, 0});
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(target);
    Object& tool = Make("tool", {0.5f, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    tool.AddComponent<CircleCollider2D>(0.5f);
    Listen(tool);
    StepPhysics(2);
    // Drops the enter and stays of the setup, so the journal below holds only what follows the
    // ending.
    Take();

    GetParam().end(*engine, tool);
    // Three steps rather than one, to catch a late stay or a repeated exit.
    StepPhysics(3);
    const Journal j = Take();
    EXPECT_EQ(Of(j, "target"), (Journal{std::string("target:exit:") + GetParam().toolName}));
    EXPECT_EQ(Of(j, "tool"), GetParam().toolHearsExit ? Journal{"tool:exit:target"} : Journal{});
    EXPECT_EQ(world.TouchingPairCount(), 0);
}

// Destroying only the collider leaves an object whose name the target can still hear. Destroying
// the whole object does not, and the target's exit then names "<gone>".
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndTest,
    ::testing::Values(
        EndCase{"collider_disabled",
                [](engine::Engine&, Object& t) { t.GetComponent<CircleCollider2D>()->SetEnabled(false); },
                "tool", true},
        EndCase{"object_deactivated", [](engine::Engine&, Object& t) { t.SetActive(false); }, "tool", true},
        EndCase{"collider_destroyed",
                [](engine::Engine& e, Object& t) { e.Destroy(t.GetComponent<CircleCollider2D>()); }, "tool",
                true},
        EndCase{"object_destroyed", [](engine::Engine& e, Object& t) { e.Destroy(&t); }, "<gone>", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ReenabledColliderStartsAgain) {
    Object& target = Make("target", {0, 0});
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(target);
    Object& tool = Make("tool", {0.5f, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    auto& circle = tool.AddComponent<CircleCollider2D>(0.5f);
    StepPhysics();
    circle.SetEnabled(false);
    StepPhysics();
    // Throws away the exit caused by disabling. What remains must be a full new enter, although
    // the tool has not moved.
    Take();
    circle.SetEnabled(true);
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"target:enter:tool", "target:stay:tool"}));
}

// Disables another collider from inside a hook: that pair must end before its stay.
class DisableOnStay final : public engine::Component, public engine::ContactListener2D {
public:
    // Keeps a reference to the test's own pointer, so the component can be added while the pointer
    // is null and armed later by assigning to it.
    explicit DisableOnStay(engine::Collider2D*& victim) : victim_(victim) {}
    void OnContactStay(const engine::Contact2D&) override {
        if (victim_ != nullptr)
            victim_->SetEnabled(false);
        // Clearing the pointer makes this a one-shot: later stays find null and do nothing. The
        // test's variable is cleared too, as it is the same pointer.
        victim_ = nullptr;
    }

private:
    engine::Collider2D*& victim_;
};

TEST_F(ContactTest, ColliderDisabledByAHookGetsNoStayInThatStep) {
    Object& first = Make("first", {0, 0});
    first.AddComponent<BoxCollider2D>(Vec2{1, 1});
    engine::Collider2D* victim = nullptr;
    first.AddComponent<DisableOnStay>(victim);
    Object& second = Make("second", {1, 0});
    auto& secondBox = second.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(second);
    // The circle covers x = 0.2 to 0.8 and so touches both boxes, which meet at 0.5.
    Object& tool = Make("tool", {0.5f, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    tool.AddComponent<CircleCollider2D>(0.3f);
    StepPhysics();
    Take();

    // Armed only after the first step, so both pairs are already touching when the hook fires.
    victim = &secondBox;
    StepPhysics();
    // Holds only if the stay with first is delivered before the one with second. The disabled box
    // then gets its exit within the same step, in place of a stay.
    EXPECT_EQ(Take(), (Journal{"second:exit:tool"}));
}

TEST_F(ContactTest, TriggersReportThroughTriggerHooksOnly) {
    Object& zone = Make("zone", {0, 0});
    zone.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    // Both objects are kinematic and both shapes are triggers at first, yet the pair must be
    // reported. The probe lies wholly inside the zone: 0.5 + 0.2 is less than 1.
    zone.AddComponent<CircleCollider2D>(1.0f).SetTrigger(true);
    Listen(zone);
    Object& probe = Make("probe", {0.5f, 0});
    probe.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    auto& probeCircle = probe.AddComponent<CircleCollider2D>(0.2f);
    probeCircle.SetTrigger(true);
    Listen(probe);

    StepPhysics(2);
    Journal j = Take();
    EXPECT_EQ(Of(j, "zone"), (Journal{"zone:tenter:probe", "zone:tstay:probe", "zone:tstay:probe"}));
    EXPECT_EQ(Of(j, "probe"), (Journal{"probe:tenter:zone", "probe:tstay:zone", "probe:tstay:zone"}));

    // Trigger against a solid shape is still a trigger pair; switching the flag restarts the pair.
    probeCircle.SetTrigger(false);
    StepPhysics();
    j = Take();
    // Only a tstay is expected after the switch. The zone is still a trigger, so the pair remains
    // a trigger pair and goes on without a texit or a new tenter.
    EXPECT_EQ(Of(j, "zone"), (Journal{"zone:tstay:probe"}));

    probe.SetPosition({3, 0, 0});
    StepPhysics();
    EXPECT_EQ(Of(Take(), "zone"), (Journal{"zone:texit:probe"}));
}

TEST_F(ContactTest, LayerMatrixSilencesPairsAndCanBeChangedLive) {
    Object& target = Make("target", {0, 0}, 4);
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(target);
    Object& tool = Make("tool", {0.5f, 0}, 5);
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    tool.AddComponent<CircleCollider2D>(0.5f);
    world.SetLayerCollision(4, 5, false);
    EXPECT_FALSE(world.LayerCollision(5, 4)) << "the matrix is symmetric";
    StepPhysics(2);
    EXPECT_TRUE(Take().empty());

    // The shapes have overlapped all along, so allowing the layers again is enough to start the
    // contact. The layers are given in swapped order to use the symmetry.
    world.SetLayerCollision(5, 4, true);
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"target:enter:tool", "target:stay:tool"}));

    tool.SetLayer(6);
    // Layer 6 must be silenced before the step, otherwise the tool would go on touching under its
    // new layer.
    world.SetLayerCollision(4, 6, false);
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"target:exit:tool"})) << "a layer change counts from the next step";
}

TEST_F(ContactTest, ResizedColliderReachesItsTarget) {
    Object& target = Make("target", {0, 0});
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Listen(target);
    Object& tool = Make("tool", {1.5f, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    auto& circle = tool.AddComponent<CircleCollider2D>(0.5f);
    StepPhysics();
    EXPECT_TRUE(Take().empty());
    // The gap to the box edge at 0.5 closes: 1.5 - 0.5 = 1.0 before, 1.5 - 1.2 = 0.3 now.
    circle.SetRadius(1.2f);
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"target:enter:tool", "target:stay:tool"}));
    // Scaling counts like resizing: the radius becomes 1.2 * 0.5 = 0.6, the circle's edge 0.9, and
    // contact ends.
    tool.SetLocalScale({0.5f, 0.5f, 1});
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"target:exit:tool"}));
}

TEST_F(ContactTest, ChildColliderOfAMovedBodyTouchesStaticTargets) {
    Object& target = Make("target", {0, 0});
    target.AddComponent<BoxCollider2D>(Vec2{1, 1});
    Object& tool = Make("tool", {-5, 0});
    tool.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    // The child has no body of its own and is carried by the parent's. It is the child that
    // listens, so contacts must reach the collider's object, not just the one with the body.
    Object& head = tool.CreateChild("head");
    head.SetLocalPosition({1, 0, 0});
    head.AddComponent<CircleCollider2D>(0.3f);
    Listen(head);
    StepPhysics();
    // Puts the head at x = -0.5, right on the box's left face.
    tool.SetPosition({-1.5f, 0, 0});
    StepPhysics();
    EXPECT_EQ(Take(), (Journal{"head:enter:target", "head:stay:target"}));
}

TEST_F(ContactTest, RestingDynamicBodyStaysInContactEveryStep) {
    Object& ground = Make("ground", {0, -1});
    ground.AddComponent<BoxCollider2D>(Vec2{10, 1});
    Object& ball = Make("ball", {0, 1});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>(0.25f);
    Listen(ball);
    // The fall of 1.25 units takes about 0.5 s, or 25 steps; the rest are spent at rest, where a
    // flickering contact would add extra enters or exits.
    StepPhysics(100);
    const Journal j = Take();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(std::count(j.begin(), j.end(), "ball:enter:ground"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "ball:exit:ground"), 0);
    EXPECT_EQ(j.back(), "ball:stay:ground");
    EXPECT_NEAR(ball.Position().y, -0.25f, 0.03f) << "resting on the ground's top";
}

// A bouncy body that meets a wall and leaves it again within one step still reports the hit:
// once, with its exit after it.
TEST_F(ContactTest, ABounceWithinOneStepIsReported) {
    const float bounciness[] = {0.0f, 0.3f, 1.0f};
    std::vector<Rigidbody2D*> bodies;
    for (int k = 0; k < 3; ++k) {
        // Lanes are 10 apart and the walls 4 high, so the three balls cannot meet another's wall.
        const float y = 10.0f * static_cast<float>(k);
        Object& wall = Make("wall" + std::to_string(k), {2, y});
        wall.AddComponent<BoxCollider2D>(Vec2{0.5f, 4});
        Object& ball = Make("ball" + std::to_string(k), {0, y});
        auto& body = ball.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        ball.AddComponent<CircleCollider2D>(0.25f).SetBounciness(bounciness[k]);
        Listen(ball);
        // The ball touches when its centre is at 1.5. At 0.24 units per step that takes 6.25
        // steps, so the hit falls inside a step and not at its end.
        body.SetVelocity({12, 0});
        bodies.push_back(&body);
    }
    StepPhysics(60);
    const Journal j = Take();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(bounciness[k]);
        const std::string ball = "ball" + std::to_string(k), wall = "wall" + std::to_string(k);
        const Journal mine = Of(j, ball);
        EXPECT_EQ(std::count(mine.begin(), mine.end(), ball + ":enter:" + wall), 1);
        // With bounciness 0 the ball may stay at the wall, so only its single enter is checked.
        if (bounciness[k] > 0) {
            EXPECT_LT(bodies[static_cast<size_t>(k)]->Velocity().x, 0) << "it bounced back";
            EXPECT_EQ(std::count(mine.begin(), mine.end(), ball + ":exit:" + wall), 1);
            ASSERT_FALSE(mine.empty());
            EXPECT_EQ(mine.back(), ball + ":exit:" + wall);
        }
    }
}

}  // namespace
