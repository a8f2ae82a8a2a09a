/*
 * Builds motions with the CommonOwn helpers, steps a test engine to chosen moments and compares
 * the moved objects with hand-worked positions, scales and angles. The fixture loads an empty
 * scene, makes objects in it and keeps one running clock, so a test builds its motion first and
 * then calls At with rising times. Durations are read from the returned tween, while the path is
 * read from the object itself. The curve, random and texture tests at the end check return values
 * and don't use the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "game/core/common_own.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Vec3;

class CommonOwnMotionTest : public ::testing::Test {
protected:
    // Objects are created through the engine rather than a scene, so an empty scene is loaded
    // before any test body runs.
    CommonOwnMotionTest() {
        engine_->RegisterScene("s", [](engine::Scene&) {});
        engine_.LoadNow("s");
    }
    engine::Object& Make(Vec3 at = {}) {
        engine::Object& o = engine_->CreateObject("o");
        o.SetPosition(at);
        return o;
    }
    /// Steps to `seconds` after the motion was built (its first update comes with the next frame).
    void At(double seconds) {
        // `seconds` is a total, not a step: At(0.2) followed by At(0.6) advances the engine by 0.2
        // and then 0.4. Calls must therefore come in rising order, or the step turns negative.
        engine_.StepSeconds(seconds - elapsed_);
        elapsed_ = seconds;
    }
    TestEngine engine_;
    double elapsed_ = 0;
};

TEST_F(CommonOwnMotionTest, NontouchScalePulsesAroundTheGivenScale) {
    struct Case {
        bool withScale;
        float rest;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        engine::Object& o = Make();
        // Both cases start at scale 2. The overload without a scale still has to rest at 1, which
        // shows that it doesn't take the object's current scale as its base.
        o.SetLocalScale(Vec3(2, 2, 2));
        // The second motion is built after the first has run to 0.9 s. Without this restart,
        // At(0.2) would ask for a step of -0.7 s.
        elapsed_ = 0;
        const engine::Tween seq =
            c.withScale ? CommonOwn::NontouchScale(o, Vec3(2, 2, 2)) : CommonOwn::NontouchScale(o);
        EXPECT_FLOAT_EQ(seq.Duration(), 0.8f);
        At(0.2);
        // Two pulses of 0.4 s fill the 0.8 s: the peaks are at 0.2 and 0.6 s, with the rest scale
        // between them. With a rest of 2 the peak is 2.2.
        EXPECT_NEAR(o.LocalScale().x, c.rest * 1.1f, 0.02f);
        At(0.4);
        EXPECT_NEAR(o.LocalScale().x, c.rest, 0.02f);
        At(0.6);
        EXPECT_NEAR(o.LocalScale().y, c.rest * 1.1f, 0.02f);
        At(0.9);
        EXPECT_FLOAT_EQ(o.LocalScale().x, c.rest);
    }
}

TEST_F(CommonOwnMotionTest, NontouchBounceStaggersThePunchesByAQuarterSecond) {
    engine::Object& a = Make();
    engine::Object& b = Make();
    engine::Object& c = Make();
    const engine::Tween seq = CommonOwn::NontouchBounce({&a, &b, &c});
    // The starts are at 0, 0.25 and 0.5 s and a punch lasts 0.5 s, so the last one ends at 1.0 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    // At 0.45 s the first punch hasn't finished and the second is under way, so both objects are
    // off scale 1 together.
    At(0.45);
    EXPECT_NE(a.LocalScale().x, 1);
    EXPECT_NE(b.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(c.LocalScale().x, 1) << "the third starts at 0.5 s";
    At(1.05);
    for (engine::Object* o : {&a, &b, &c}) EXPECT_NEAR(o->LocalScale().x, 1, 1e-4);
}

TEST_F(CommonOwnMotionTest, PunchesAndSquashLastHalfASecondAndLeaveZAlone) {
    engine::Object& o = Make();
    const engine::Tween squash = CommonOwn::Scaling(o, true, 0.2f);
    EXPECT_FLOAT_EQ(squash.Duration(), 0.5f);
    At(0.1);
    EXPECT_GT(o.LocalScale().x, 1);
    EXPECT_LT(o.LocalScale().y, 1) << "a squash";
    EXPECT_FLOAT_EQ(o.LocalScale().z, 1);
    At(0.6);
    EXPECT_NEAR(o.LocalScale().x, 1, 1e-4);
    // Just the length is checked here; the engine isn't stepped again after this punch is built.
    EXPECT_FLOAT_EQ(CommonOwn::MakePunchScaleOnce(o, 0.3f).Duration(), 0.5f);
}

TEST_F(CommonOwnMotionTest, WrongActionShakesAndComesBackToItsRotation) {
    engine::Object& o = Make();
    // A start of 30 rather than 0 shows that the swing is relative: 20 degrees down to 10, 20 up
    // to 50, then back to 30.
    o.SetEuler(Vec3(0, 0, 30));
    const engine::Tween seq = CommonOwn::WrongAction(o);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    At(0.1);
    EXPECT_NEAR(o.Euler().z, 10, 0.5f);
    At(0.2);
    EXPECT_NEAR(o.Euler().z, 50, 0.5f);
    At(0.55);
    EXPECT_NEAR(o.Euler().z, 30, 1e-3);
}

TEST_F(CommonOwnMotionTest, MoveParabolaAboveArcsAndBelowGoesStraight) {
    engine::Object& up = Make({0, 0, 3});
    // The target's z of 9 is there to be ignored: the object must keep its own z of 3 while x and
    // y move.
    const engine::Tween arc = CommonOwn::MoveParabola(up, Vec3(4, 2, 9), 1);
    // With a time of 1, x takes 1.4 s and y lands at 1.2 s, so the whole motion is as long as its
    // x part.
    EXPECT_FLOAT_EQ(arc.Duration(), 1.4f);
    engine::Object& down = Make({0, 0, 0});
    const engine::Tween straight = CommonOwn::MoveParabola(down, Vec3(4, -2, 0), 1);
    EXPECT_FLOAT_EQ(straight.Duration(), 1.0f);
    // 0.7 s is half of the arc's 1.4 s, and 70% of the straight move's 1 s, so one stop serves
    // both objects.
    At(0.7);
    EXPECT_NEAR(up.Position().y, 2.5f, 1e-3) << "the top, 0.5 above the higher y";
    EXPECT_NEAR(up.Position().x, 2, 1e-3) << "over the midpoint";
    EXPECT_FLOAT_EQ(up.Position().z, 3);
    // Below: x eases out (ahead of linear), y eases in (behind it).
    EXPECT_GT(down.Position().x, 4 * 0.7f + 0.1f);
    // Linear travel would have y at -1.4 by now; a value above -1.3 shows that it lags behind.
    EXPECT_GT(down.Position().y, -2 * 0.7f + 0.1f);
    At(1.2);
    EXPECT_NEAR(up.Position().y, 2, 1e-3) << "y lands at 1.2 x fTime";
    // x runs on until 1.4 s, so it must still be short of 4 when y has already landed.
    EXPECT_LT(up.Position().x, 4 - 0.01f);
    At(1.45);
    EXPECT_NEAR(up.Position().x, 4, 1e-3);
    EXPECT_NEAR(down.Position().x, 4, 1e-3);
    EXPECT_NEAR(down.Position().y, -2, 1e-3);
}

TEST_F(CommonOwnMotionTest, LocalMoveParabolaDecidesByTheLocalY) {
    engine::Object& parent = Make({0, 10, 0});
    engine::Object& child = parent.CreateChild("child");
    child.SetLocalPosition({0, 0, 0});
    // Target local y 1 is above the local 0 but below the world 10: the local test arcs.
    const engine::Tween arc = CommonOwn::LocalMoveParabola(child, Vec3(2, 1, 0), 1);
    // A straight move would last 1 s, so the length alone tells that the arc was chosen.
    EXPECT_FLOAT_EQ(arc.Duration(), 1.4f);
    At(0.7);
    EXPECT_NEAR(child.LocalPosition().y, 1.5f, 1e-3);
    At(1.5);
    EXPECT_NEAR(child.LocalPosition().x, 2, 1e-3);
    EXPECT_NEAR(child.LocalPosition().y, 1, 1e-3);
}

TEST_F(CommonOwnMotionTest, PutInItemHopsOverTheMidpointIntoTheContainer) {
    engine::Object& bin = Make({4, 0, 0});
    engine::Object& item = Make({0, 0, 0});
    int middle = 0;
    // The tween handed to PutInItem counts its own callback, so the test can tell whether it ran
    // and whether it ran more than once.
    engine::Tween top = engine::tween::Sequence(engine_->Tweens()).AppendInterval(0.3f).AppendCallback([&] { ++middle; });
    const engine::Tween seq = CommonOwn::PutInItem(bin, item, top, 0.5f, 1);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.7f);
    // Halfway to the bin x is 2, the hop is at its height of 1, and the scale is midway between 1
    // and 0.5, which gives 0.75.
    At(0.25);
    EXPECT_NEAR(item.Position().x, 2, 1e-3);
    EXPECT_NEAR(item.Position().y, 1, 1e-3);
    EXPECT_NEAR(item.LocalScale().x, 0.75f, 1e-3);
    At(0.75);
    EXPECT_EQ(middle, 1);
    EXPECT_NEAR(item.Position().x, 4, 1e-3);
    EXPECT_NEAR(item.Position().y, 0, 1e-3);
    EXPECT_NEAR(item.LocalScale().z, 0.5f, 1e-3);
}

TEST_F(CommonOwnMotionTest, SlidesAndMoveAtASpeed) {
    engine::Object& tool = Make({1, 2, 0});
    EXPECT_FLOAT_EQ(CommonOwn::InOutVertical(tool, true, 5).Duration(), 0.5f);
    engine::Object& bar = Make({1, 0, 0});
    EXPECT_FLOAT_EQ(CommonOwn::InOutHorizontal(bar, false, 3, 0.8f).Duration(), 0.8f);
    engine::Object& mover = Make({0, 0, 0});
    // Three units at speed 2 take 1.5 s; the 99 has no effect on the length. The tweens returned
    // in this test are dropped at once, yet the motions still finish, so a handle needn't be kept
    // to keep a motion running.
    EXPECT_FLOAT_EQ(CommonOwn::Move(mover, Vec3(3, 0, 0), false, 99, 2).Duration(), 1.5f);
    At(1.6);
    EXPECT_NEAR(tool.Position().y, 7, 1e-3);
    EXPECT_NEAR(bar.Position().x, 4, 1e-3);
    EXPECT_NEAR(mover.Position().x, 3, 1e-3);
}

TEST(CommonOwnCurve, QuadraticBezierWithClampedTime) {
    const Vec3 a{0, 0, 0}, c{1, 2, 0}, b{2, 0, 0};
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so y = 0.5 * 2 = 1: the curve passes below the
    // control point.
    const Vec3 mid = CommonOwn::GetCurve(a, c, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 1);
    EXPECT_FLOAT_EQ(mid.y, 1);
    // Unclamped, x on this curve is 2t, so times 2 and -1 would give 4 and -2 instead of the end
    // points 2 and 0.
    EXPECT_FLOAT_EQ(CommonOwn::GetCurve(a, c, b, 2).x, 2);
    EXPECT_FLOAT_EQ(CommonOwn::GetCurve(a, c, b, -1).x, 0);
}

TEST(CommonOwnRandom, EveryElementComesUpAndAnEmptyListLogs) {
    TestEngine engine;
    const std::vector<int> list = {3, 5, 7};
    // The drawn values serve as indexes, so the array must reach the largest one, 7.
    int seen[8] = {};
    for (int i = 0; i < 300; ++i) ++seen[CommonOwn::GetRandomOne(list)];
    // An even draw gives about 100 of each in 300 tries; the bound of 50 leaves wide room for
    // chance.
    for (int v : list) EXPECT_GT(seen[v], 50) << v;
    LogCapture log;
    EXPECT_EQ(CommonOwn::GetRandomOne(std::vector<int>{}), 0);
    EXPECT_TRUE(log.Contains("리스트 개수가 0이다"));
}

TEST(CommonOwnTexture, CloneKeepsVisiblePixelsAndBlanksTransparentOnes) {
    engine::Texture t(2, 1);
    t.SetPixel(0, 0, {200, 10, 10, 128});
    // Fully transparent but still red: the clone must clear the colour as well as keep the alpha
    // at 0.
    t.SetPixel(1, 0, {255, 0, 0, 0});
    const auto clone = CommonOwn::GetClone(t);
    EXPECT_EQ(clone->GetPixel(0, 0), (engine::Rgba8{200, 10, 10, 128}));
    EXPECT_EQ(clone->GetPixel(1, 0), (engine::Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(clone->Width(), 2);
    const engine::Sprite sprite = CommonOwn::ToSprite(clone, 50);
    // 2 pixels at 50 pixels per unit make 0.04 units.
    EXPECT_FLOAT_EQ(sprite.Size().x, 0.04f);
    EXPECT_FLOAT_EQ(sprite.Pivot().x, 0.5f);
}

TEST(CommonOwnTexture, ResizeWindowsAreCentredOnTheScaledColumn) {
    // Source pixel value encodes its bottom-up column and row: r = 10 * column, g = 10 * row.
    engine::Texture source(4, 4);
    // Texture rows count from the top while the expected values count from the bottom, hence 3 -
    // row here and the swapped rows in the checks below.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            source.SetPixel(col, 3 - row, {static_cast<uint8_t>(10 * col), static_cast<uint8_t>(10 * row), 0, 255});
    const auto out = CommonOwn::ResizeTexture(source, {2, 2});
    ASSERT_EQ(out->Width(), 2);
    ASSERT_EQ(out->Height(), 2);
    EXPECT_EQ(out->GetPixel(0, 1), (engine::Rgba8{0, 0, 0, 255})) << "output (0,0) is source (0,0) alone";
    // Columns 1 and 2 hold 10 and 20, which average to 15; the rows do the same for green.
    EXPECT_EQ(out->GetPixel(1, 0), (engine::Rgba8{15, 15, 0, 255})) << "output (1,1) averages columns and rows 1, 2";
    // This is the bottom right pixel: columns 1 and 2 are averaged, but row 0 stands alone, so
    // green stays 0.
    EXPECT_EQ(out->GetPixel(1, 1), (engine::Rgba8{15, 0, 0, 255}));
}

}  // namespace
}  // namespace lumeko::testing
