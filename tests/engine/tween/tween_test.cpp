/*
 * Builds tweens on the fixture's value or on local floats, moves time forward by hand in chosen
 * steps, and compares the floats, the journal of noted callbacks and the handle's state. No time
 * passes between the steps, so a check right after a setter shows what that call does by itself.
 * Tests that expect an exact midway value set their ease themselves, and those values are compared
 * with a tolerance, while end values must match exactly. Getters and setters capture variables by
 * reference, so a tween has to be finished, or never stepped again, once its variable goes out of
 * scope.
 */
#include <cmath>
#include <functional>

#include "engine/tween/builders.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;

// Each kind tweens some channels of one colour-sized store; the others must stay put.
struct KindCase {
    const char* name;
    // Starts a one-second tween towards the wanted end. The lambdas inside keep a reference to the
    // colour, so the colour has to outlive the running tween.
    std::function<Tween(TweenManager&, Color&, Color end)> build;
    // In the order r, g, b, a. It picks the expected value per channel: the tween's value where
    // true, the untouched start where false.
    bool drives[4];
};

const KindCase kKinds[] = {
    {"float",
     [](TweenManager& m, Color& c, Color e) {
         return tween::ToFloat(m, [&c] { return c.r; }, [&c](float v) { c.r = v; }, e.r, 1);
     },
     {true, false, false, false}},
    {"vec2",
     [](TweenManager& m, Color& c, Color e) {
         return tween::ToVec2(m, [&c] { return Vec2{c.r, c.g}; }, [&c](Vec2 v) { c.r = v.x, c.g = v.y; },
                              Vec2{e.r, e.g}, 1);
     },
     {true, true, false, false}},
    {"vec3",
     [](TweenManager& m, Color& c, Color e) {
         return tween::ToVec3(
             m, [&c] { return Vec3{c.r, c.g, c.b}; }, [&c](Vec3 v) { c.r = v.x, c.g = v.y, c.b = v.z; },
             Vec3{e.r, e.g, e.b}, 1);
     },
     {true, true, true, false}},
    {"color",
     [](TweenManager& m, Color& c, Color e) {
         return tween::ToColor(m, [&c] { return c; }, [&c](Color v) { c = v; }, e, 1);
     },
     {true, true, true, true}},
    {"alpha",
     [](TweenManager& m, Color& c, Color e) {
         // Only the end alpha is passed, yet the getter and setter handle a whole colour, so this
         // case also proves that red, green and blue are written back unchanged.
         return tween::ToAlpha(m, [&c] { return c; }, [&c](Color v) { c = v; }, e.a, 1);
     },
     {false, false, false, true}},
};

TEST_F(TweenTest, EveryValueKindReachesMidAndEndValues) {
    // Each channel has its own start, end and midpoint (0.5, 0.45, 0.4 and 0.2), so a swapped
    // channel shows up. Alpha falls while the others rise.
    const Color from{0.1f, 0.2f, 0.3f, 0.4f};
    const Color to{0.9f, 0.7f, 0.5f, 0.0f};
    for (const KindCase& k : kKinds) {
        // Declared inside the loop, so the two half-second runs below must bring the tween to its
        // end before the next round replaces the colour.
        Color store = from;
        k.build(tweens, store, to).SetEase(Ease::Linear);
        RunFor(0.5, 0.05f);
        // Reads the channels by index, which needs r, g, b and a to lie side by side as floats in
        // that order.
        const float* s = &store.r;
        for (int i = 0; i < 4; ++i) {
            const float a = (&from.r)[i];
            const float b = (&to.r)[i];
            EXPECT_NEAR(s[i], k.drives[i] ? (a + b) / 2 : a, 1e-4) << k.name << " channel " << i << " mid";
        }
        RunFor(0.5, 0.05f);
        // Compared without a tolerance: driven channels must land on the end value itself, and the
        // others must never have drifted.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s[i], k.drives[i] ? (&to.r)[i] : (&from.r)[i]) << k.name << " channel " << i << " end";
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndCapturesTheValueWhenItEnds) {
    Float(1, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    // 0.4 s is still inside the 0.5 s delay, so neither the start callback nor the setter may have
    // run.
    RunFor(0.4, 0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(value, 0);
    value = 5;  // moved by something else during the delay: the tween starts from here
    // Brings the total to 1.0 s: the last 0.1 s of the delay and then half of the one-second play.
    // Half of the way from 5 to 1 is 3.
    RunFor(0.6, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    EXPECT_NEAR(value, 5 + (1 - 5) * 0.5, 1e-4);
    RunFor(1, 0.1f);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, FromJumpsAtOnceAndReturnsToTheCurrentValue) {
    value = 2;
    // From swaps the direction: the given 10 becomes the start and the present 2 becomes the end.
    // The jump is checked before any update, and halfway from 10 to 2 is 6.
    Float(10, 1).SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 10);
    RunFor(0.5, 0.05f);
    EXPECT_NEAR(value, 6, 1e-4);
    RunFor(0.5, 0.05f);
    EXPECT_EQ(value, 2);

    float other = 2;
    // SetRelative comes before From because From writes the start value at once: 2 + 3 = 5 is
    // checked with no step in between.
    tween::ToFloat(tweens, [&] { return other; }, [&](float v) { other = v; }, 3, 1).SetRelative().From();
    EXPECT_EQ(other, 5);
    RunFor(1, 0.05f);
    EXPECT_EQ(other, 2);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStartValue) {
    value = 2;
    Float(3, 1).SetRelative().SetDelay(0.2f);
    // Changed after SetRelative but before the delay ends. The offset is added to the value found
    // when play begins, so the end is 4 + 3 = 7 and not 2 + 3 = 5.
    value = 4;
    RunFor(1.2, 0.1f);
    EXPECT_EQ(value, 7);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0;
    tween::ToFloat(tweens, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) makes the tween follow the second argument of Update, the unscaled time.
    // Five steps of 0.1 s bring it halfway while the scaled tween gets zero each time.
    Float(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    for (int i = 0; i < 5; ++i) tweens.Update(0, 0.1f);  // game paused: scaled time stands still
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(value, 0.5, 1e-4);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    value = 2;
    Tween t = Float(12, 5).SetSpeedBased().SetEase(Ease::Linear);  // 10 units at 5 per second
    RunFor(1, 0.05f);
    // The 5 given as a duration is read as a speed, so the length is (12 - 2) / 5 = 2 s. It is
    // read after stepping, when the start value is settled.
    EXPECT_FLOAT_EQ(t.Duration(), 2);
    EXPECT_NEAR(value, 7, 1e-3);
    RunFor(1, 0.05f);
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(t.IsActive());
}

// One loop setting with two checkpoints. The time in at must fall in the second of three
// one-second passes, because the test expects exactly one finished step there.
struct LoopCase {
    const char* name;
    LoopType type;
    Ease ease;
    double at;
    float expectedAt;
    float expectedEnd;
};

TEST_F(TweenTest, LoopTypesReplayMirrorOrAdd) {
    // Restart at 1.5 s is halfway through a fresh pass: 5. Yoyo at 1.25 s has come back a quarter:
    // 7.5, and its third pass runs forwards, so it ends at 10. Incremental adds 10 per pass: 10 +
    // 5 = 15, then 30.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, Ease::Linear, 1.5, 5, 10},
        {"yoyo", LoopType::Yoyo, Ease::Linear, 1.25, 7.5, 10},
        // The backward pass mirrors time, not value: InQuad at mirrored time 0.75.
        {"yoyo mirrors the ease", LoopType::Yoyo, Ease::InQuad, 1.25, 10 * 0.75f * 0.75f, 10},
        {"incremental", LoopType::Incremental, Ease::Linear, 1.5, 15, 30},
    };
    for (const LoopCase& c : cases) {
        // Each tween takes its start from the value, so the result of the case before must be
        // cleared.
        value = 0;
        int steps = 0;
        int completes = 0;
        Tween t = Float(10, 1).SetEase(c.ease).SetLoops(3, c.type);
        t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        RunFor(c.at, 0.05f);
        EXPECT_NEAR(value, c.expectedAt, 1e-3) << c.name;
        EXPECT_EQ(steps, 1) << c.name;
        RunFor(3 - c.at, 0.05f);
        EXPECT_EQ(value, c.expectedEnd) << c.name;
        EXPECT_EQ(steps, 3) << c.name;
        EXPECT_EQ(completes, 1) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, YoyoStepCompletesComeInPlayOrder) {
    std::vector<float> atSteps;
    // The step callback reads the value after the end of the pass has been applied, so it sees 10
    // after a forward pass and 0 after a backward one. Four passes therefore finish at 0.
    Float(10, 1).SetLoops(4, LoopType::Yoyo).OnStepComplete([&] { atSteps.push_back(value); }).OnComplete(Note("complete"));
    RunFor(4, 0.1f);
    EXPECT_EQ(atSteps, (std::vector<float>{10, 0, 10, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, OneLargeStepCrossesLoopsLikeManySmallOnes) {
    int steps = 0;
    Float(10, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    // 2.5 s in one update ends two passes and leaves half a pass: both step callbacks must still
    // come, and the value is 5.
    tweens.Update(2.5f, 2.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 5, 1e-4);
}

TEST_F(TweenTest, InfiniteLoopRunsUntilKilledAndCannotBeCompleted) {
    int steps = 0;
    Tween t = Float(10, 1).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    t.OnComplete(Note("complete")).OnKill(Note("kill"));
    // Ten whole passes and half of the eleventh, which is why the value is 5 when the tween is
    // killed.
    RunFor(10.5, 0.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    // The argument asks for completion first. An endless tween has no end to go to, so only the
    // kill callback runs and the value stays.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value, 5, 1e-3);  // killed where it stood
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, CallbacksRunInLifecycleOrder) {
    int updates = 0;
    Float(1, 0.5f)
        .SetDelay(0.25f)
        .OnStart(Note("start"))
        .OnUpdate([&] { ++updates; })
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Steps of 0.125 s add up without rounding: two cover the delay, four the play, and the other
    // four find the tween finished and must add no callbacks.
    Run(10, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    // The update that ends the delay applies the start value, then four more reach the end.
    EXPECT_EQ(updates, 5);
}

TEST_F(TweenTest, WithoutAutoKillATweenWaitsPausedAtItsEnd) {
    Tween t = Float(4, 1).SetAutoKill(false).OnKill(Note("kill"));
    RunFor(2, 0.1f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, 4);
    t.Restart();
    // A single step after the restart: the value has left its end, so the restart really went back
    // to the beginning.
    Run(1, 0.1f);
    EXPECT_LT(value, 4);
    t.Kill();
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween t = Float(1, 1).SetEase(Ease::Linear);
    RunFor(0.3, 0.1f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A full second passes while paused. If it counted, the tween would already be at its end
    // instead of at 0.3.
    RunFor(1, 0.1f);
    EXPECT_NEAR(value, 0.3, 1e-4);
    t.Play();
    RunFor(0.2, 0.1f);
    EXPECT_NEAR(value, 0.5, 1e-4);
}

TEST_F(TweenTest, GotoJumpsWithoutCallbacks) {
    Tween t = Float(10, 1).SetEase(Ease::Linear).SetLoops(2).OnStepComplete(Note("step")).OnComplete(Note("done"));
    // 1.25 s is one whole pass and a quarter of the second, hence 2.5 and one completed loop. The
    // jump passes a loop end without noting a step, and it leaves the tween paused.
    t.Goto(1.25f);
    EXPECT_NEAR(value, 2.5, 1e-4);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // With false, the time of completed loops is left out: 1.25 - 1 = 0.25.
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, DelayedCallsAndIntervalsWaitTheirTime) {
    Tween call = tween::DelayedCall(tweens, 0.5f, Note("call")).OnComplete(Note("call.complete"));
    tween::Interval(tweens, 0.75f).OnComplete(Note("interval"));
    tween::DelayedCall(tweens, 0.25f, Note("unscaled")).SetUpdate(true);
    for (int i = 0; i < 4; ++i) tweens.Update(0, 0.125f);  // scaled time stopped
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled"}));
    // 0.375 s of scaled time is just short of the 0.5 s call. The next step reaches it exactly,
    // and two more reach the 0.75 s interval.
    Run(3, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled"}));
    Run(1, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"unscaled", "call", "call.complete"}));
    EXPECT_FALSE(call.IsActive());
    Run(2, 0.125f);
    EXPECT_EQ(journal.back(), "interval");

    journal.clear();
    Tween early = tween::DelayedCall(tweens, 5, Note("early"));
    early.Kill(true);  // completing a delayed call makes the call
    EXPECT_EQ(journal, (std::vector<std::string>{"early"}));
}

TEST_F(TweenTest, DeadHandlesAreSafeNoOpsEvenWhenTheirSlotIsReused) {
    Tween empty;
    // The inner Float is created before Append runs on the empty handle, so it stays alive on its
    // own and is counted at the end of the test.
    EXPECT_FALSE(empty.SetEase(Ease::InQuad).SetDelay(1).Append(Float(1, 1)).IsActive());
    empty.Kill(true);

    Tween old = Float(1, 1);
    old.Kill();
    Run(1);  // reclaims the slot
    float other = 0;
    Tween fresh = tween::ToFloat(tweens, [&] { return other; }, [&](float v) { other = v; }, 1, 1);
    EXPECT_FALSE(old.IsActive());
    // The stale handle must not reach the newer tween: neither the kill nor the loop count may
    // change it.
    old.Kill();
    old.SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(fresh.Duration(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 2);  // fresh and the Float given to Append
}

}  // namespace
}  // namespace lumeko::testing
