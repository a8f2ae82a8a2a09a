/*
 * Runs tweens on the position, rotation and scale of engine objects and checks where they stand
 * part-way and at the end. Most tests create an object, start a tween on the engine's own manager
 * and step the engine in whole frames, which moves the tweens along. The shake test also uses
 * separate seeded managers that it updates by hand, so that runs can be repeated. Part-way values
 * are compared with a tolerance, but final positions and scales usually have to match exactly.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Ease;
using engine::Object;
using engine::PathType;
using engine::RotateMode;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;
namespace tween = engine::tween;

constexpr float kStep = 1.0f / 64;  // exact in binary, so frame counts land on whole times

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class ObjectTween : public ::testing::Test {
protected:
    // Must stay declared before tweens, which is initialised from it.
    TestEngine engine;
    TweenManager& tweens = engine->Tweens();
    std::vector<std::string> journal;

    // The object belongs to the engine, so the reference is usable until the engine destroys the
    // object.
    Object& Make(Vec3 position = {}) {
        Object& o = engine->CreateObject("box");
        o.SetPosition(position);
        return o;
    }
    // Adding 0.5 makes the cast round to the nearest frame instead of cutting down; 0.375 seconds
    // is 24 frames.
    void RunFor(double seconds) { engine.Step(static_cast<int>(seconds / kStep + 0.5), kStep); }
};

// One row of the transform table: build starts a one-second tween, read picks the property it
// should change, mid is the linear half-way value and end the exact final one.
struct TransformCase {
    const char* name;
    std::function<Tween(TweenManager&, Object&)> build;
    std::function<Vec3(const Object&)> read;
    Vec3 mid;
    Vec3 end;
};

TEST_F(ObjectTween, TransformTweensReachMidAndEndValues) {
    // The object starts at (2, 4, 6) under a parent at (10, 0, 0) with local scale 1.
    const TransformCase cases[] = {
        {"Move", [](TweenManager& m, Object& o) { return tween::Move(m, o, {14, 8, 6}, 1); },
         [](const Object& o) { return o.Position(); }, {13, 6, 6}, {14, 8, 6}},
        {"MoveX", [](TweenManager& m, Object& o) { return tween::MoveX(m, o, 16, 1); },
         [](const Object& o) { return o.Position(); }, {14, 4, 6}, {16, 4, 6}},
        {"MoveY", [](TweenManager& m, Object& o) { return tween::MoveY(m, o, 0, 1); },
         [](const Object& o) { return o.Position(); }, {12, 2, 6}, {12, 0, 6}},
        {"MoveZ", [](TweenManager& m, Object& o) { return tween::MoveZ(m, o, 2, 1); },
         [](const Object& o) { return o.Position(); }, {12, 4, 4}, {12, 4, 2}},
        {"LocalMove", [](TweenManager& m, Object& o) { return tween::LocalMove(m, o, {0, 0, 0}, 1); },
         [](const Object& o) { return o.LocalPosition(); }, {1, 2, 3}, {0, 0, 0}},
        {"LocalMoveX", [](TweenManager& m, Object& o) { return tween::LocalMoveX(m, o, 4, 1); },
         [](const Object& o) { return o.LocalPosition(); }, {3, 4, 6}, {4, 4, 6}},
        {"LocalMoveY", [](TweenManager& m, Object& o) { return tween::LocalMoveY(m, o, 8, 1); },
         [](const Object& o) { return o.LocalPosition(); }, {2, 6, 6}, {2, 8, 6}},
        {"LocalMoveZ", [](TweenManager& m, Object& o) { return tween::LocalMoveZ(m, o, 0, 1); },
         [](const Object& o) { return o.LocalPosition(); }, {2, 4, 3}, {2, 4, 0}},
        {"Scale", [](TweenManager& m, Object& o) { return tween::Scale(m, o, Vec3{3, 2, 1}, 1); },
         [](const Object& o) { return o.LocalScale(); }, {2, 1.5f, 1}, {3, 2, 1}},
        {"Scale uniform", [](TweenManager& m, Object& o) { return tween::Scale(m, o, 0.5f, 1); },
         [](const Object& o) { return o.LocalScale(); }, {0.75f, 0.75f, 0.75f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const TransformCase& c : cases) {
        // A fresh pair keeps the rows independent. The child's world position is (12, 4, 6), so
        // Move to (14, 8, 6) is at (13, 6, 6) half-way, while local tweens count from (2, 4, 6).
        Object& parent = Make({10, 0, 0});
        Object& o = parent.CreateChild("child");
        o.SetLocalPosition({2, 4, 6});
        // The default OutQuad would already be at 0.75 of the way at half time, so the mid values
        // need a linear ease.
        c.build(tweens, o).SetEase(Ease::Linear);
        RunFor(0.5);
        ExpectNear(c.read(o), c.mid, 1e-4f, c.name);
        RunFor(0.5);
        EXPECT_EQ(c.read(o), c.end) << c.name;
    }
}

TEST_F(ObjectTween, PerAxisMovesOfOneObjectCompose) {
    Object& o = Make({0, 0, 5});
    tween::MoveX(tweens, o, 2, 1);
    // This tween ends at half time while MoveX goes on writing. If MoveX wrote back the whole
    // position it started from, y would fall back to 0; z must stay 5 as well.
    tween::MoveY(tweens, o, 3, 0.5f);
    RunFor(1);
    EXPECT_EQ(o.Position(), (Vec3{2, 3, 5}));
}

// One turn around z that lasts a second. With Add or relative, end is an amount to turn by,
// otherwise the angle to reach; at is the time of the first check.
struct RotationCase {
    const char* name;
    float start;
    float end;
    RotateMode mode;
    bool relative;
    double at;
    float expectedAt;  // degrees, wrapped to [0, 360)
    float expectedEnd;
};

TEST_F(ObjectTween, RotationModesTurnTheRightWay) {
    // Going from 350 to 10 the short way is +20, so half-way is 360, or 0. From 10 to 300 it is
    // -70, so half-way is -25, or 335. The relative turn of -400 is not shortened: half of it
    // takes 30 to -170, which is 190.
    const RotationCase cases[] = {
        {"shortest crosses zero", 350, 10, RotateMode::Shortest, false, 0.5, 0, 10},
        {"shortest the other way", 10, 300, RotateMode::Shortest, false, 0.5, 335, 300},
        {"full turns are literal", 0, 720, RotateMode::FullTurns, false, 0.375, 270, 0},
        {"add", 30, 90, RotateMode::Add, false, 0.5, 75, 120},
        {"relative adds", 30, -400, RotateMode::Shortest, true, 0.5, 190, 350},
    };
    for (const RotationCase& c : cases) {
        Object& o = Make();
        o.SetLocalEuler({0, 0, c.start});
        tween::LocalRotateZ(tweens, o, c.end, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        RunFor(c.at);
        // Comparing through an angle difference accepts 359.999 for an expected 0, where plain
        // subtraction would report almost a full turn.
        EXPECT_NEAR(engine::DeltaAngle(o.LocalEuler().z, c.expectedAt), 0, 1e-2) << c.name;
        RunFor(1 - c.at);
        EXPECT_NEAR(engine::DeltaAngle(o.LocalEuler().z, c.expectedEnd), 0, 1e-3) << c.name;
    }
}

TEST_F(ObjectTween, WorldRotationAccountsForTheParent) {
    Object& parent = Make();
    parent.SetLocalEuler({0, 0, 90});
    Object& child = parent.CreateChild("child");
    // The parent is turned by 90, so a world angle of 120 needs a local angle of 30. Both are
    // checked below, as a tween that wrote the world angle into the local one would end at 210.
    tween::RotateZ(tweens, child, 120, 1);
    Tween full = tween::Rotate(tweens, Make(), {0, 0, 45}, 1);
    RunFor(1);
    EXPECT_NEAR(engine::DeltaAngle(child.Euler().z, 120), 0, 1e-3);
    EXPECT_NEAR(engine::DeltaAngle(child.LocalEuler().z, 30), 0, 1e-3);
    EXPECT_FALSE(full.IsActive());
}

TEST_F(ObjectTween, PunchesSwingOutAndSettleAtTheStart) {
    struct Case {
        float elasticity;
        bool passesStart;
    };
    // Full elasticity has to swing past the start to the other side; with zero elasticity the
    // object may not go more than 0.3 beyond it.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        Object& o = Make({1, 1, 0});
        tween::PunchPosition(tweens, o, {2, 0, 0}, 1, 5, c.elasticity);
        float most = 0;
        float least = 0;
        // Steps one frame at a time for the full second, because the extremes lie between start
        // and end. They are kept as offsets from the starting x of 1.
        for (int i = 0; i < 64; ++i) {
            engine.Step(1, kStep);
            most = std::max(most, o.Position().x - 1);
            least = std::min(least, o.Position().x - 1);
            EXPECT_EQ(o.Position().y, 1);
        }
        EXPECT_GT(most, 1.6f) << c.elasticity;
        EXPECT_LE(most, 2.0f) << c.elasticity;
        // One comparison covers both cases: it demands the swing back when passesStart is true and
        // forbids it when false.
        EXPECT_EQ(least < -0.3f, c.passesStart) << c.elasticity;
        EXPECT_GE(least, -2.0f) << c.elasticity;
        EXPECT_EQ(o.Position(), (Vec3{1, 1, 0})) << c.elasticity;
    }

    Object& o = Make();
    o.SetLocalScale({1, 1, 1});
    o.SetLocalEuler({0, 0, 30});
    // Both punches run together on one object, and each must bring its own property back to where
    // it began.
    tween::PunchScale(tweens, o, {0.5f, 0.5f, 0}, 0.5f);
    tween::PunchRotation(tweens, o, {0, 0, 20}, 0.5f);
    RunFor(0.25);
    EXPECT_NE(o.LocalScale(), (Vec3{1, 1, 1}));
    RunFor(0.25);
    EXPECT_EQ(o.LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(engine::DeltaAngle(o.LocalEuler().z, 30), 0, 1e-3);
}

// Returns the 64 positions of a one-second shake. The manager is local and seeded, so the engine
// only supplies the object and the random sequence depends on nothing but the seed.
std::vector<Vec3> ShakeTrack(uint64_t seed, TestEngine& engine) {
    TweenManager manager(seed);
    Object& o = engine->CreateObject("shaken");
    tween::ShakePosition(manager, o, 1, Vec3{1, 0.5f, 0}, 20, 90, true);
    std::vector<Vec3> track;
    for (int i = 0; i < 64; ++i) {
        manager.Update(kStep, kStep);
        track.push_back(o.Position());
    }
    return track;
}

TEST_F(ObjectTween, ShakesAreBoundedSeededAndEndAtTheStart) {
    // Exact equality of whole tracks is intended: the same seed has to repeat every position, and
    // another seed has to change at least one.
    const std::vector<Vec3> a = ShakeTrack(42, engine);
    EXPECT_EQ(a, ShakeTrack(42, engine));
    EXPECT_NE(a, ShakeTrack(43, engine));
    EXPECT_EQ(a.back(), (Vec3{}));
    // Greatest distance from the start within frames [from, to). The shake starts at the origin,
    // so a position's length is its displacement.
    auto largest = [&a](size_t from, size_t to) {
        float most = 0;
        for (size_t i = from; i < to; ++i) most = std::max(most, a[i].Length());
        return most;
    };
    // Strength limits the axes separately, 1 for x and 0.5 for y; the small extra allows for float
    // rounding.
    for (const Vec3& p : a) {
        EXPECT_LE(std::abs(p.x), 1.0f + 1e-5f);
        EXPECT_LE(std::abs(p.y), 0.5f + 1e-5f);
    }
    // Compares the first and last quarter second, 16 frames each, so that single small swings do
    // not decide the result.
    const float early = largest(0, 16);
    const float late = largest(48, 64);
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(late, early / 2);  // faded out

    Object& o = Make();
    o.SetLocalEuler({0, 0, 10});
    tween::ShakeRotation(tweens, o, 0.5f, 30.0f);
    tween::ShakeScale(tweens, o, 0.5f, 0.2f);
    RunFor(0.25);
    EXPECT_NE(o.LocalScale(), Vec3::One());
    RunFor(0.25);
    EXPECT_EQ(o.LocalScale(), Vec3::One());
    EXPECT_NEAR(engine::DeltaAngle(o.LocalEuler().z, 10), 0, 1e-3);
}

TEST_F(ObjectTween, JumpArcsTouchDownAndLandExactly) {
    Object& o = Make({0, 1, 0});
    // Height is added to the straight line from start to target. At a quarter of the time the line
    // is at (1, 1.5, 0.5) and the first of two arcs is at its top, 2 higher; at half time the arc
    // adds nothing and leaves (2, 2, 1).
    tween::Jump(tweens, o, {4, 3, 2}, 2, 2, 1).SetEase(Ease::Linear);
    RunFor(0.25);  // top of the first arc
    ExpectNear(o.Position(), {1, 1.5f + 2, 0.5f}, 1e-4f, "first top");
    RunFor(0.25);  // touch-down between the jumps
    ExpectNear(o.Position(), {2, 2, 1}, 1e-4f, "touch-down");
    RunFor(0.5);
    EXPECT_EQ(o.Position(), (Vec3{4, 3, 2}));
}

TEST_F(ObjectTween, PathsMoveAtConstantSpeedAlongTheWaypoints) {
    Object& o = Make();
    // Legs of 3 and 1: a quarter of the time in, a quarter of the length is covered.
    tween::Path(tweens, o, {{3, 0, 0}, {3, 1, 0}}, 1).SetEase(Ease::Linear);
    RunFor(0.25);
    ExpectNear(o.Position(), {1, 0, 0}, 1e-4f, "quarter");
    // Three quarters of the time covers 3 of the 4 units, which is exactly the corner.
    RunFor(0.5);
    ExpectNear(o.Position(), {3, 0, 0}, 1e-4f, "corner");
    RunFor(0.25);
    EXPECT_EQ(o.Position(), (Vec3{3, 1, 0}));

    Object& loop = Make({1, 1, 0});
    // The object's own position is the first point and the closing leg returns to it. That makes a
    // square of length 4, so half the time is two sides, ending at (2, 2, 0).
    tween::Path(tweens, loop, {{2, 1, 0}, {2, 2, 0}, {1, 2, 0}}, 1, PathType::Linear, true).SetEase(Ease::Linear);
    RunFor(0.5);
    ExpectNear(loop.Position(), {2, 2, 0}, 1e-3f, "closed half-way");
    RunFor(0.5);
    EXPECT_EQ(loop.Position(), (Vec3{1, 1, 0}));
}

TEST_F(ObjectTween, CurvedPathsPassThroughTheirWaypointsAtEvenSpeed) {
    Object& o = Make();
    // Speed-based, the 2 counts as units per second instead of a duration, so the path length
    // decides how many frames the tween takes.
    Tween t = tween::Path(tweens, o, {{2, 2, 0}, {4, 0, 0}}, 2, PathType::CatmullRom).SetEase(Ease::Linear).SetSpeedBased();
    std::vector<Vec3> track;
    // The cap of 200 frames ends the loop even if the tween never finishes; the check after it
    // would then fail.
    for (int i = 0; i < 200 && t.IsActive(); ++i) {
        engine.Step(1, kStep);
        track.push_back(o.Position());
    }
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(track.back(), (Vec3{4, 0, 0}));
    // Symmetric path: half the length is the middle waypoint.
    const Vec3 middle = track[track.size() / 2 - 1];
    ExpectNear(middle, {2, 2, 0}, 0.1f, "middle waypoint");
    float shortest = 1e9f;
    float longest = 0;
    // Leaves out the last step, which can be shorter because the path may end within a frame.
    for (size_t i = 1; i + 1 < track.size(); ++i) {
        const float step = engine::Distance(track[i - 1], track[i]);
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    EXPECT_LT(longest / shortest, 1.1f);
    EXPECT_NEAR(longest, 2 * kStep, 0.1 * 2 * kStep);  // speed 2 units per second
}

TEST_F(ObjectTween, TwoAppendedMovesChainAndFromStartsElsewhere) {
    Object& o = Make({1, 0, 0});
    // MoveX must keep the y of 2 that the first move left behind, although y was 0 when both
    // tweens were built.
    tween::Sequence(tweens).Append(tween::Move(tweens, o, {1, 2, 0}, 0.5f)).Append(tween::MoveX(tweens, o, 5, 0.5f));
    RunFor(1);
    EXPECT_EQ(o.Position(), (Vec3{5, 2, 0}));

    // From swaps the ends: the object jumps to the given point at once and travels back to where
    // it stood, (5, 2, 0).
    tween::Move(tweens, o, {0, 0, 0}, 1).From();
    EXPECT_EQ(o.Position(), (Vec3{}));
    RunFor(1);
    EXPECT_EQ(o.Position(), (Vec3{5, 2, 0}));
}

TEST_F(ObjectTween, ADestroyedObjectsTweensEndSilently) {
    Object& doomed = Make();
    Object& other = Make();
    Tween alone = tween::Move(tweens, doomed, {1, 0, 0}, 1).OnComplete([&] { journal.push_back("done"); });
    alone.OnKill([&] { journal.push_back("kill"); });
    Tween s = tween::Sequence(tweens)
                  .Append(tween::Move(tweens, doomed, {0, 1, 0}, 0.5f))
                  .Join(tween::Move(tweens, other, {0, 1, 0}, 0.5f))
                  .Append(tween::Move(tweens, doomed, {0, 2, 0}, 0.5f))
                  .Append(tween::Move(tweens, other, {0, 3, 0}, 0.5f))
                  .OnComplete([&] { journal.push_back("seq.done"); });
    // The object is destroyed while its first moves are running. The 1.5 seconds after that are
    // more than the sequence has left, so the other object's last move can finish.
    RunFor(0.25);
    engine->Destroy(&doomed);
    RunFor(1.5);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(other.Position(), (Vec3{0, 3, 0}));
    // Neither the completion nor the kill callback of the lone tween runs, while the sequence
    // still completes and reports it.
    EXPECT_EQ(journal, (std::vector<std::string>{"seq.done"}));
}

TEST_F(ObjectTween, KillTargetFindsAnObjectsTweens) {
    Object& o = Make();
    tween::Move(tweens, o, {1, 0, 0}, 1);
    tween::Scale(tweens, o, 2.0f, 1);
    Tween elsewhere = tween::Move(tweens, Make(), {1, 0, 0}, 1);
    // Passing true finishes the tweens before they go, so the object lands on both end values; the
    // tween of the other object is left alone.
    EXPECT_EQ(tweens.KillTarget(&o, true), 2);
    EXPECT_EQ(o.Position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(o.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(elsewhere.IsActive());
}

TEST_F(ObjectTween, TheEngineAdvancesTweensOncePerFrameWithItsClock) {
    Object& o = Make();
    tween::MoveX(tweens, o, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time. After half a second at time scale 0.5, x
    // has had 0.25 seconds and y the full 0.5; a second advance per frame would double both.
    tween::MoveY(tweens, o, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    engine->Time().SetTimeScale(0.5f);
    RunFor(0.5);
    EXPECT_NEAR(o.Position().x, 0.25, 1e-4);
    EXPECT_NEAR(o.Position().y, 0.5, 1e-4);
}

}  // namespace
}  // namespace lumeko::testing
