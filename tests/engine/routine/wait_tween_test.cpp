/*
 * Checks that a routine can wait for a tween, whether the tween reaches its end or is killed.
 * Routines run on one object while a tween moves another, and the tests compare the frames in
 * which the two finish. The expected results rest on tweens moving before routines resume within a
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "engine/routine/wait_tween.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/recorder.h"

using engine::Routine;
namespace tw = engine::tween;

namespace {

using WaitTweenTest = lumeko::testing::JournalTest;

// A routine that waits on a motion sees its end value in the frame the motion ends, and a
// same-length wait started with it resumes after the motion has landed.
TEST_F(WaitTweenTest, RoutineResumesInTheFrameItsTweenCompletes) {
    engine::Object& mover = engine->CreateObject("mover");
    auto& host = engine->CreateObject("host").AddComponent<lumeko::testing::Recorder>(journal, "host");
    int64_t completedFrame = -1, resumedFrame = -1, waitedFrame = -1;
    float xWhenWaitEnded = 0;
    auto waitOnTween = [&]() -> Routine {
        // The tween is created while StartRoutine runs the body, so it begins in the same frame as
        // the plain wait below.
        engine::Tween t = tw::MoveX(engine->Tweens(), mover, 5, 0.5f).OnComplete([&] {
            completedFrame = engine->Time().FrameCount();
        });
        co_await engine::WaitForCompletion(t);
        resumedFrame = engine->Time().FrameCount();
    };
    auto sameLengthWait = [&]() -> Routine {
        co_await engine::WaitSeconds(0.5f);
        waitedFrame = engine->Time().FrameCount();
        // If routines resumed ahead of tweens, x would still be short of 5 here.
        xWhenWaitEnded = mover.Position().x;
    };
    host.StartRoutine(waitOnTween());
    host.StartRoutine(sameLengthWait());
    engine.StepSeconds(1.0, 0.1f);
    // Without this check, the comparisons below would also pass if all three values were still -1.
    ASSERT_GT(completedFrame, 0);
    EXPECT_EQ(resumedFrame, completedFrame);
    EXPECT_EQ(waitedFrame, completedFrame);
    EXPECT_FLOAT_EQ(xWhenWaitEnded, 5);
}

TEST_F(WaitTweenTest, KilledTweenReleasesItsWaiter) {
    engine::Object& mover = engine->CreateObject("mover");
    auto& host = engine->CreateObject("host").AddComponent<lumeko::testing::Recorder>(journal, "host");
    bool resumed = false;
    engine::Tween t = tw::MoveX(engine->Tweens(), mover, 5, 10.0f);
    auto body = [&]() -> Routine {
        co_await engine::WaitForCompletion(t);
        resumed = true;
    };
    host.StartRoutine(body());
    engine.Step(3);
    EXPECT_FALSE(resumed);
    // The 10 second tween is still under way after three steps, so it is Kill that lets the wait
    // end, on the following step.
    t.Kill();
    engine.Step();
    EXPECT_TRUE(resumed);
}

}  // namespace
