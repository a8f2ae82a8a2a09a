/*
 * Exercises coroutine routines on an engine that is stepped by hand: a test starts a routine
 * through a Recorder component, steps some frames and compares what ran and when. A started
 * routine runs at once up to its first wait, and later frames resume it when that wait is met.
 * Routines are tied to the object that hosts them, so the tests also cover how stopping,
 * deactivating and destroying end them and release their locals.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using lumeko::testing::Recorder;
using lumeko::testing::TestEngine;

namespace {

class RoutineTest : public lumeko::testing::JournalTest {
protected:
    // Members are initialised in declaration order after the base class, so host can use engine,
    // and rec can use both host and journal. Keep this order.
    Object& host = engine->CreateObject("host");
    Recorder& rec = host.AddComponent<Recorder>(journal, "host");
    std::vector<std::string> log;
    int64_t Frame() { return engine->Time().FrameCount(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenResumesOnLaterFrames) {
    // The captures live in this lambda object and not in the coroutine's frame, so body must
    // outlive the routine made from it. Parameters, by contrast, are copied into the frame.
    auto body = [this]() -> Routine {
        log.push_back("begin@" + std::to_string(Frame()));
        co_await engine::NextFrame();
        log.push_back("next@" + std::to_string(Frame()));
        co_await engine::NextFrame();
        log.push_back("end@" + std::to_string(Frame()));
    };
    RoutineHandle h = rec.StartRoutine(body());
    EXPECT_EQ(log, std::vector<std::string>{"begin@0"});
    EXPECT_TRUE(engine->Routines().IsRunning(h));
    // The routine starts in frame 0, so its two waits end in frames 1 and 2; the third step finds
    // nothing left to run.
    engine.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"begin@0", "next@1", "end@2"}));
    EXPECT_FALSE(engine->Routines().IsRunning(h));
}

TEST_F(RoutineTest, SecondWaitsInScaledAndUnscaledTime) {
    double scaledAt = -1, unscaledAt = -1;
    auto scaled = [&]() -> Routine {
        co_await engine::WaitSeconds(1.0f);
        scaledAt = engine->Time().UnscaledTime();
    };
    auto unscaled = [&]() -> Routine {
        co_await engine::WaitSecondsUnscaled(1.0f);
        unscaledAt = engine->Time().UnscaledTime();
    };
    // At half speed one scaled second takes two unscaled ones. Both lambdas note the unscaled
    // clock, so the waits end at 2.0 and 1.0, well within the 3 seconds played.
    engine->Time().SetTimeScale(0.5f);
    rec.StartRoutine(scaled());
    rec.StartRoutine(unscaled());
    engine.StepSeconds(3.0, 0.1f);
    EXPECT_NEAR(unscaledAt, 1.0, 1e-6);
    EXPECT_NEAR(scaledAt, 2.0, 1e-6);
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    auto inner = [&](std::string tag) -> Routine {
        log.push_back(tag + " in");
        co_await engine::WaitUntil([&] { return flag; });
        log.push_back(tag + " out@" + std::to_string(Frame()));
    };
    auto outer = [&]() -> Routine {
        co_await inner("a");
        log.push_back("outer after@" + std::to_string(Frame()));
        co_await inner("b");
        log.push_back("outer done");
    };
    rec.StartRoutine(outer());
    // The condition stays false through frames 1 to 3, which holds back the inner routine and the
    // outer one that waits on it.
    engine.Step(3);
    EXPECT_EQ(log, std::vector<std::string>{"a in"});
    flag = true;
    engine.Step();
    // The outer routine resumes in the same frame its inner one ends.
    EXPECT_EQ(log, (std::vector<std::string>{"a in", "a out@4", "outer after@4", "b in"}));
    // A wait lasts at least until the next frame even if its condition already holds, so "b in"
    // belongs to frame 4 and the end to frame 5.
    engine.Step();
    EXPECT_EQ(log.back(), "outer done");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateHooks) {
    auto body = [&]() -> Routine {
        co_await engine::EndOfFrame();
        journal.push_back("end of frame");
    };
    engine.Step();
    journal.clear();
    // The first Step used up frame count 1, so the routine starts in the second step's frame hook,
    // ahead of the late hook, and resumes behind it in that same frame.
    rec.onFrame = [&](Recorder& self) {
        if (self.frames == 2) self.StartRoutine(body());
    };
    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"host:frame", "host:late", "end of frame"}));
}

TEST_F(RoutineTest, StopByHandleStopSelfAndLocalsAreReleased) {
    auto token = std::make_shared<int>(0);
    // held is a parameter and so lives in the coroutine's frame. The token's use count therefore
    // shows whether that frame still exists.
    auto looping = [&](std::shared_ptr<int> held) -> Routine {
        for (;;) {
            ++*held;
            co_await engine::NextFrame();
        }
    };
    RoutineHandle h = rec.StartRoutine(looping(token));
    // One increment at the start and one for each step: 1 + 3 = 4.
    engine.Step(3);
    EXPECT_EQ(*token, 4);
    engine->Routines().Stop(h);
    EXPECT_EQ(token.use_count(), 1) << "the routine's frame and its locals are gone";
    engine.Step(2);
    EXPECT_EQ(*token, 4);
    engine->Routines().Stop(h);  // stale handle: ignored

    RoutineHandle self;
    auto stopsItself = [&]() -> Routine {
        // StartRoutine runs the body up to its first wait before it returns the handle, so self is
        // not set until after this wait.
        co_await engine::NextFrame();
        engine->Routines().Stop(self);
        log.push_back("still runs to its next wait");
        co_await engine::NextFrame();
        log.push_back("never");
    };
    self = rec.StartRoutine(stopsItself());
    engine.Step(3);
    EXPECT_EQ(log, std::vector<std::string>{"still runs to its next wait"});
    EXPECT_EQ(engine->Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, EndsWhenHostIsDeactivatedOrDestroyed) {
    int ticks = 0;
    auto ticking = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    };
    Object& child = host.CreateChild("child");
    auto& childRec = child.AddComponent<Recorder>(journal, "child");
    RoutineHandle onChild = childRec.StartRoutine(ticking());
    host.SetActive(false);
    EXPECT_FALSE(engine->Routines().IsRunning(onChild)) << "deactivating an ancestor stops it";
    host.SetActive(true);
    RoutineHandle again = childRec.StartRoutine(ticking());
    engine->Destroy(&child);
    EXPECT_FALSE(engine->Routines().IsRunning(again));
    // Each of the two starts ticked once, so before is 2. The steps that follow would raise it if
    // either routine were still alive.
    const int before = ticks;
    engine.Step(3);
    EXPECT_EQ(ticks, before);

    rec.SetEnabled(false);  // disabling the component alone does not stop its routines
    // A routine can even be started on a disabled component, as long as its object is active.
    RoutineHandle onDisabled = rec.StartRoutine(ticking());
    engine.Step(2);
    EXPECT_TRUE(engine->Routines().IsRunning(onDisabled));
}

TEST_F(RoutineTest, CreatedNowStartedLaterAndRefusedOnInactiveHost) {
    auto body = [&]() -> Routine {
        log.push_back("ran");
        // A body without a wait needs co_return to be a coroutine at all; otherwise it would be an
        // ordinary function that returns no Routine.
        co_return;
    };
    Routine later = body();
    EXPECT_TRUE(log.empty()) << "a routine does not run until started";
    rec.StartRoutine(std::move(later));
    EXPECT_EQ(log, std::vector<std::string>{"ran"});

    lumeko::testing::LogCapture capture;
    host.SetActive(false);
    // The refused start gives back an empty handle and drops the routine unrun, so log keeps its
    // single entry.
    RoutineHandle refused = rec.StartRoutine(body());
    EXPECT_FALSE(refused);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineTest, ManyRoutinesAtOnce) {
    int done = 0;
    auto body = [&](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
        ++done;
    };
    // i % 5 makes 100 routines each with 0, 1, 2, 3 and 4 waits. Those with none finish inside
    // StartRoutine, and five steps are enough for the longest.
    for (int i = 0; i < 500; ++i) rec.StartRoutine(body(i % 5));
    engine.Step(5);
    EXPECT_EQ(done, 500);
    EXPECT_EQ(engine->Routines().RunningCount(), 0);
}

}  // namespace

namespace {

// Lambdas with captures and aggregates handed straight to a wait are temporaries of the
// co_await expression; each must be destroyed exactly once (some compilers got this wrong).
TEST_F(RoutineTest, TemporariesOfAWaitAreDestroyedOnce) {
    // Reference counts reveal the number of destructions: a closure that is never destroyed would
    // keep the count above 1, and one destroyed twice would take away a reference it does not own.
    auto flag = std::make_shared<bool>(false);
    std::weak_ptr<int> lastCapture;
    int done = 0;
    auto body = [&](std::shared_ptr<bool> f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await engine::WaitUntil([f] { return *f; });
            auto captured = std::make_shared<int>(i);
            lastCapture = captured;
            // Moving captured makes the condition its sole owner, so lastCapture expires as soon
            // as that condition is destroyed.
            co_await engine::WaitUntil([p = std::move(captured)] { return *p >= 0; });
        }
        ++done;
    };
    rec.StartRoutine(body(flag));
    engine.Step(3);
    *flag = true;
    // Three rounds of two waits each make six in all, so ten steps leave room to spare.
    engine.Step(10);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(lastCapture.expired()) << "the wait's condition is released once it is met";
    EXPECT_EQ(flag.use_count(), 1);
}

}  // namespace
