/*
 * Checks how animation tracks advance in time and what they report on the way. The fixture's
 * listeners append strings such as "complete:idle" to a journal, so a test sets up entries, clears
 * the journal, advances the skeleton and compares the exact sequence. Clearing comes after
 * SetAnimation wherever the start or end reports of the set-up would get in the way. The later
 * tests change tracks from inside handlers and queue entries behind one another, where the order
 * of reports and the share of time each entry gets matter most.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/skeleton/skeleton_fixture.h"

using engine::TrackEntry;
using lumeko::testing::SkeletonTest;

namespace {

struct CompletionCase {
    const char* animation;
    bool loop;
    float seconds;
    float dt;
    int completions;
};

TEST_F(SkeletonTest, CompletionCountsForLoopingAndOneShotEntries) {
    const CompletionCase cases[] = {
        {"idle", true, 3.5f, 1.0f / 60, 3},   {"idle", false, 3.5f, 1.0f / 60, 1},
        {"short", true, 3.1f, 1.0f / 60, 12}, {"short", false, 3.1f, 1.0f / 60, 1},
        {"idle", true, 3.5f, 3.5f, 3},        {"short", true, 1.1f, 1.1f, 4},
        {"idle", true, 0.9f, 0.1f, 0},        {"idle", false, 1.0f, 0.5f, 1},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + (c.loop ? " looping" : " once") + " dt " + std::to_string(c.dt));
        journal.clear();
        TrackEntry& entry = skeleton.SetAnimation(0, c.animation, c.loop);
        Play(c.seconds, c.dt);
        EXPECT_EQ(Count(std::string("complete:") + c.animation), c.completions);
        EXPECT_EQ(entry.CompletionCount(), c.completions);
        EXPECT_NEAR(entry.TrackTime(), c.seconds, 1e-3f) << "track time is not clamped at the end";
        EXPECT_EQ(skeleton.CurrentAnimationName(), c.animation) << "a finished entry stays current";
    }
}

TEST_F(SkeletonTest, EventKeysFireOnceEachInOrderWhateverTheStepSize) {
    // Keys at 0 and at the very end: d (at 1.0) fires before the loop completes, a (at 0) of
    // the next loop after it.
    const std::vector<std::string> expected = {
        "start:walk", "a:walk", "b:walk", "c:walk", "d:walk", "complete:walk",
        "a:walk",     "b:walk", "c:walk", "d:walk", "complete:walk", "a:walk", "b:walk"};
    // The last step size covers the whole 2.3 s at once: two full loops, then a at 2.0 and b at
    // 2.25 of the third. The finer steps must give the same list, so no key may be lost or doubled
    // where a step begins or ends.
    for (float dt : {1.0f / 60, 0.1f, 0.3f, 2.3f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        journal.clear();
        skeleton.SetAnimation(0, "walk", true);
        // From the second round on, SetAnimation replaces the walk of the round before and reports
        // its end first; the first round has no such line. Removing it lets all rounds share one
        // expected list.
        journal.erase(std::remove(journal.begin(), journal.end(), "end:walk"), journal.end());
        Play(2.3f, dt);
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(SkeletonTest, EventKeyCarriesItsValuesAndTheEntryIsAtItsTime) {
    std::vector<float> timesSeen;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    skeleton.OnEvent().AddListener([&](TrackEntry& e, const engine::SkeletonData::EventKey& key) {
        // During the callback the entry stands at the key's own time, although the step goes on to
        // 0.6. That is why 0, 0.25 and 0.5 are seen here and 0.6 only after Update returns.
        timesSeen.push_back(e.TrackTime());
        if (key.name == "a") {
            intValue = key.intValue;
            floatValue = key.floatValue;
            stringValue = key.stringValue;
        }
    });
    skeleton.SetAnimation(0, "walk", false);
    skeleton.Update(0.6f);
    EXPECT_EQ(intValue, 7);
    EXPECT_FLOAT_EQ(floatValue, 1.5f);
    EXPECT_EQ(stringValue, "left");
    EXPECT_EQ(timesSeen, (std::vector<float>{0.0f, 0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(skeleton.TrackTime(), 0.6f);
}

TEST_F(SkeletonTest, TrackTimePastTheEndPosesAtTheEndAndReadsBackAsWritten) {
    TrackEntry& once = skeleton.SetAnimation(0, "jump", false);
    // Seeking past the end of a one-shot makes it complete at once but reports nothing, neither
    // now nor in the next Update.
    once.SetTrackTime(5.0f);
    EXPECT_FLOAT_EQ(once.TrackTime(), 5.0f);
    EXPECT_FLOAT_EQ(once.AnimationTime(), 1.0f);
    EXPECT_TRUE(once.IsComplete());
    journal.clear();
    skeleton.Update(0.5f);
    EXPECT_FLOAT_EQ(skeleton.TrackTime(), 5.5f);
    EXPECT_FLOAT_EQ(once.AnimationTime(), 1.0f);
    EXPECT_TRUE(journal.empty()) << "a seek does not replay what it jumped over";

    TrackEntry& looping = skeleton.SetAnimation(0, "jump", true);
    // 2.5 s into a 1 s loop is half way through the third pass. The following 0.5 s ends that pass
    // at 3.0 and reports only it, yet CompletionCount gives 3, because the two passes skipped by
    // the seek are counted too.
    looping.SetTrackTime(2.5f);
    EXPECT_FLOAT_EQ(looping.TrackTime(), 2.5f);
    EXPECT_FLOAT_EQ(looping.AnimationTime(), 0.5f);
    journal.clear();
    skeleton.Update(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"land:jump", "complete:jump"})) << "what lies after the seek still fires";
    EXPECT_EQ(looping.CompletionCount(), 3);

    // Negative times are clamped to 0.
    looping.SetTrackTime(-1.0f);
    EXPECT_FLOAT_EQ(looping.TrackTime(), 0.0f);
}

TEST_F(SkeletonTest, TimeScaleZeroFreezesWithoutEventsOrCompletion) {
    struct Case {
        const char* what;
        float skeletonScale, entryScale, clockScale;
    };
    for (const Case& c : {Case{"skeleton", 0, 1, 1}, Case{"entry", 1, 0, 1}, Case{"clock", 1, 1, 0}}) {
        SCOPED_TRACE(c.what);
        TrackEntry& entry = skeleton.SetAnimation(0, "walk", false);
        // Cleared after SetAnimation so that "start:walk" and, from the second case on, the end of
        // the previous walk are not taken for reports made while frozen.
        journal.clear();
        skeleton.SetTimeScale(c.skeletonScale);
        entry.SetTimeScale(c.entryScale);
        engine->Time().SetTimeScale(c.clockScale);
        engine.StepSeconds(2.0);  // the component advances itself each frame
        // Even the key at time 0 waits: a fires with the first step that really moves time, not
        // when the entry is set.
        EXPECT_TRUE(journal.empty());
        EXPECT_FLOAT_EQ(entry.TrackTime(), 0.0f);

        skeleton.SetTimeScale(1);
        entry.SetTimeScale(1);
        engine->Time().SetTimeScale(1);
        // Once all three scales are back at 1, 0.3 s passes the keys at 0 and 0.25 but not the one
        // at 0.5. The two frozen seconds are not caught up.
        engine.StepSeconds(0.3);
        EXPECT_EQ(journal, (std::vector<std::string>{"a:walk", "b:walk"}));
    }
}

TEST_F(SkeletonTest, TimeScalesMultiply) {
    skeleton.SetTimeScale(2);
    TrackEntry& entry = skeleton.SetAnimation(0, "idle", true);
    entry.SetTimeScale(1.5f);
    // 0.25 s x 2 for the skeleton x 1.5 for the entry = 0.75 s.
    skeleton.Update(0.25f);
    EXPECT_FLOAT_EQ(entry.TrackTime(), 0.75f);
}

TEST_F(SkeletonTest, AHandlerMaySetAnimationDuringCompletion) {
    skeleton.OnComplete().AddListener([&](TrackEntry& e) {
        if (e.AnimationName() != "jump") return;
        skeleton.SetAnimation(0, "walk", true);
        journal.push_back("handler returns");
    });
    skeleton.SetAnimation(0, "jump", false);
    journal.clear();
    // The jump ends at 1.0, so 0.1 s of the step is left over. An entry set by a handler gets none
    // of it, which is why the track time stays at 0 and the walk's key at 0 fires only in the next
    // Update.
    skeleton.Update(1.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"land:jump", "complete:jump", "handler returns", "end:jump", "start:walk"}))
        << "what the handler causes is reported after it returns";
    EXPECT_EQ(skeleton.CurrentAnimationName(), "walk");
    EXPECT_FLOAT_EQ(skeleton.TrackTime(), 0.0f);
    journal.clear();
    skeleton.Update(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:walk", "b:walk"}));
}

TEST_F(SkeletonTest, AnEntryReplacedFromAHandlerStopsFiringAtOnce) {
    skeleton.OnEvent().AddListener([&](TrackEntry&, const engine::SkeletonData::EventKey& key) {
        if (key.name == "b") skeleton.SetAnimation(0, "idle", true);
    });
    skeleton.SetAnimation(0, "walk", true);
    journal.clear();
    // The handler replaces the walk at 0.25, so c, d and the remaining loops must not fire,
    // although the step covers them. An update that gathered all its reports first and then sent
    // them would fail here.
    skeleton.Update(3.0f);  // jumps over three loops of walk
    EXPECT_EQ(journal, (std::vector<std::string>{"a:walk", "b:walk", "end:walk", "start:idle"}));
    EXPECT_EQ(skeleton.CurrentAnimationName(), "idle");
}

TEST_F(SkeletonTest, AQueuedEntryReplacedAsItStartsGetsNoTime) {
    skeleton.OnAnimationStart().AddListener([&](TrackEntry& e) {
        if (e.AnimationName() == "jump") skeleton.SetAnimation(0, "idle", false);
    });
    skeleton.SetAnimation(0, "short", false);
    TrackEntry& jump = skeleton.AddAnimation(0, "jump", false);
    journal.clear();
    // "short" ends at 0.25, which would leave 1.75 s for the queued jump. Its start handler
    // replaces it before any of that is applied, so both the jump and the new idle stay at 0 and
    // no "land:jump" appears.
    skeleton.Update(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete:short", "end:short", "start:jump", "end:jump", "start:idle"}));
    EXPECT_FLOAT_EQ(jump.TrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(skeleton.TrackTime(), 0.0f) << "the handler's entry starts from its own call";
}

TEST_F(SkeletonTest, HandlersMayClearOrSwapDataMidUpdate) {
    skeleton.OnEvent().AddListener([&](TrackEntry&, const engine::SkeletonData::EventKey& key) {
        // The two branches differ in what they report: ClearTracks ends each entry with an "end"
        // line, while SetData drops the entries silently.
        if (key.name == "b") skeleton.ClearTracks();
        if (key.name == "land") skeleton.SetData(nullptr);
    });
    skeleton.SetAnimation(0, "walk", true);
    skeleton.SetAnimation(1, "jump", true);
    journal.clear();
    // The walk on track 0 is advanced first and clears both tracks at b. The jump on track 1
    // therefore gets an end but no "land:jump", even though 2 s would have passed that key.
    skeleton.Update(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:walk", "b:walk", "end:walk", "end:jump"}));
    EXPECT_EQ(skeleton.GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton.GetCurrent(1), nullptr);

    skeleton.SetAnimation(1, "jump", false);
    journal.clear();
    // The swap happens at the land key, so the rest of the jump is abandoned and no completion
    // follows. Null data leaves the skeleton with the default data, not with none.
    skeleton.Update(2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"land:jump"})) << "the swap drops the entries without reports";
    EXPECT_EQ(skeleton.Data().name, "default");
    EXPECT_EQ(skeleton.GetCurrent(1), nullptr);

    skeleton.SetData(lumeko::testing::TestSkeletonData());
    skeleton.SetAnimation(0, "walk", true);
    skeleton.OnEnd().AddListener([&](TrackEntry&) { skeleton.SetData(nullptr); });
    journal.clear();
    // Replacing the walk reports its end first, and the handler swaps the data at that point. The
    // new jump is already gone when its start would be due.
    skeleton.SetAnimation(0, "jump", false);
    EXPECT_EQ(journal, (std::vector<std::string>{"end:walk"})) << "the start of an entry dropped by the swap is not reported";
}

TEST_F(SkeletonTest, UpdateFromAHandlerIsIgnored) {
    lumeko::testing::LogCapture logs;
    // Were the nested call obeyed, the track would reach 11.5 s and complete many more times. It
    // is dropped with a log line, and the outer update finishes its 1.5 s as usual.
    skeleton.OnComplete().AddListener([&](TrackEntry&) { skeleton.Update(10.0f); });
    TrackEntry& entry = skeleton.SetAnimation(0, "idle", true);
    skeleton.Update(1.5f);
    EXPECT_FLOAT_EQ(entry.TrackTime(), 1.5f);
    EXPECT_EQ(Count("complete:idle"), 1);
    EXPECT_TRUE(logs.Contains("ignored"));
}

struct QueueCase {
    const char* what;
    const char* first;
    bool firstLoops;
    // A positive delay counts from the start of the entry before, 0 means at its end, and a
    // negative one counts back from that end. After a 1 s jump, 1.5 starts the next entry at 1.5,
    // with the finished jump still current until then, and -0.5 starts it at 0.5.
    float delay;
    float before;    // still on the first entry at this time
    float after;     // on the queued one at this time ...
    float nextTime;  // ... with this track time
};

TEST_F(SkeletonTest, AddAnimationStartsAfterTheCurrentOneWithTheLeftoverTime) {
    const QueueCase cases[] = {
        {"after a one-shot ends", "jump", false, 0, 0.95f, 1.2f, 0.2f},
        {"delay after its start", "jump", false, 1.5f, 1.45f, 1.6f, 0.1f},
        {"negative delay: before the end", "jump", false, -0.5f, 0.45f, 0.6f, 0.1f},
        {"at the end of a looping one's loop", "idle", true, 0, 0.95f, 1.25f, 0.25f},
    };
    for (const QueueCase& c : cases) {
        for (float dt : {1.0f / 60, 0.05f}) {
            SCOPED_TRACE(std::string(c.what) + " dt " + std::to_string(dt));
            skeleton.SetAnimation(0, c.first, c.firstLoops);
            TrackEntry& next = skeleton.AddAnimation(0, "walk", true, c.delay);
            EXPECT_EQ(skeleton.QueuedCount(0), 1);
            // Drops the reports of the set-up, among them the end of the walk left by the round
            // before, so that the counts below cover this hand-over only.
            journal.clear();
            Play(c.before, dt);
            EXPECT_EQ(skeleton.CurrentAnimationName(), c.first);
            Play(c.after - c.before, dt);
            EXPECT_EQ(skeleton.CurrentAnimationName(), "walk");
            EXPECT_EQ(skeleton.GetCurrent(0), &next);
            // The queued entry gets the part of the step that lies after its start time. For the
            // looping idle that start is 1.0, so at 1.25 it has played 0.25 s whatever the step
            // size.
            EXPECT_NEAR(next.TrackTime(), c.nextTime, 1e-3f);
            EXPECT_EQ(skeleton.QueuedCount(0), 0);
            EXPECT_EQ(Count("end:" + std::string(c.first)), 1);
            EXPECT_EQ(Count("start:walk"), 1);
        }
    }
}

TEST_F(SkeletonTest, AnEntryQueuedAfterAFinishedOneGetsOnlyTheTimeAfterItWasQueued) {
    skeleton.SetAnimation(0, "jump", false);
    // The jump has been over for 2 s when the walk is queued. That idle time must not be passed
    // on: only the 0.1 s after AddAnimation counts.
    skeleton.Update(3.0f);
    TrackEntry& next = skeleton.AddAnimation(0, "walk", false);
    skeleton.Update(0.1f);
    EXPECT_EQ(skeleton.GetCurrent(0), &next);
    EXPECT_NEAR(next.TrackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletonTest, QueuedEntriesChainInOneLargeStep) {
    skeleton.SetAnimation(0, "short", false);
    skeleton.AddAnimation(0, "jump", false);
    skeleton.AddAnimation(0, "idle", true);
    journal.clear();
    // The step is shared out along the queue: 0.25 s for short, 1 s for the jump, and the
    // remaining 0.25 s for idle.
    skeleton.Update(1.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete:short", "end:short", "start:jump", "land:jump",
                                                 "complete:jump", "end:jump", "start:idle"}));
    EXPECT_NEAR(skeleton.TrackTime(), 0.25f, 1e-4f);
}

TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackStartsAtOnceAndSetAnimationDropsTheQueue) {
    // With nothing before it on the track there is nothing to wait for, so the delay of 5 s is
    // ignored.
    TrackEntry& first = skeleton.AddAnimation(2, "idle", true, 5.0f);
    EXPECT_EQ(skeleton.GetCurrent(2), &first);
    EXPECT_EQ(journal, std::vector<std::string>{"start:idle"});

    skeleton.AddAnimation(2, "jump", false);
    skeleton.SetAnimation(2, "walk", false);
    EXPECT_EQ(skeleton.QueuedCount(2), 0);
    // Long enough for the queued jump to have started after the walk's end, had SetAnimation kept
    // it in the queue.
    skeleton.Update(3.0f);
    EXPECT_EQ(skeleton.CurrentAnimationName(2), "walk");
    EXPECT_EQ(Count("start:jump"), 0);
}

TEST_F(SkeletonTest, TracksPlayIndependently) {
    skeleton.SetAnimation(0, "idle", true);
    skeleton.SetAnimation(3, "short", false);
    // Crosses the end of short at 0.25 but not that of idle at 1.0, so a completion leaking from
    // one track to the other would show up in the counts.
    skeleton.Update(0.5f);
    EXPECT_EQ(Count("complete:short"), 1);
    EXPECT_EQ(Count("complete:idle"), 0);
    skeleton.ClearTrack(3);
    EXPECT_EQ(skeleton.GetCurrent(3), nullptr);
    EXPECT_EQ(skeleton.CurrentAnimationName(0), "idle");
    EXPECT_FLOAT_EQ(skeleton.TrackTime(0), 0.5f);
}

TEST_F(SkeletonTest, SwitchingLoopModeDoesNotReplayPlayedLoops) {
    TrackEntry& entry = skeleton.SetAnimation(0, "idle", false);
    skeleton.Update(3.2f);
    // At 3.2 s the one-shot has long been held at its end. Read as a loop, the same time lies in
    // the fourth pass, and 0.9 s more crosses only the boundary at 4.0; those at 2.0 and 3.0 are
    // already past.
    entry.SetLoop(true);
    journal.clear();
    skeleton.Update(0.9f);
    EXPECT_EQ(journal, std::vector<std::string>{"complete:idle"}) << "only the end of the loop in progress (at 4.0)";
}

}  // namespace
