/*
 * Exercises the ways a tween can be stopped: by handle, target, id or all at once, from outside or
 * from within a callback, with or without completing. The fixture's tweens write to `value` and
 * `vec`, and Note callbacks append to `journal`, so each test compares final values and the exact
 * order of callbacks. Tests clear the journal just before the call they study, to leave out what
 * ran earlier. Large single updates show whether a kill also stops work still due within the same
 * step.
 */
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/tween/builders.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenId;
using engine::Vec3;
namespace tween = engine::tween;

/// Something a tween can be bound to, destroyable on demand.
class Thing : public engine::Identifiable {
public:
    // Marks the object as destroyed while its memory stays valid, so a tween bound to it can still
    // look at its target.
    void Destroy() { MarkDestroyed(); }
};

/// A sequence with callbacks at every level: two chained moves of `vec`, a callback, and a
/// nested sequence that tweens `value`.
class KillTest : public TweenTest {
protected:
    // The timeline runs 3 seconds: the first move over 0 to 1, the second over 1 to 2, "cb" at 2,
    // then the nested sequence, which moves `value` to 5 by 3.
    Tween BuildSequence() {
        Tween inner = tween::Sequence(tweens).AppendCallback(Note("inner.cb")).Append(Float(5, 1).OnComplete(Note("inner.child.done")));
        return tween::Sequence(tweens)
            .Append(Vector({1, 0, 0}, 1).OnStart(Note("a.start")).OnComplete(Note("a.done")))
            .Append(Vector({0, 1, 0}, 1).SetRelative().OnStart(Note("b.start")))
            .AppendCallback(Note("cb"))
            .Append(inner)
            .OnComplete(Note("seq.done"))
            .OnKill(Note("seq.kill"));
    }
};

TEST_F(KillTest, KillCompletingPutsEveryChildAtItsEndAndRunsOnlyItsOwnCallbacks) {
    for (const int framesFirst : {0, 30}) {  // never started, and half-way through the first move
        vec = {};
        value = 0;
        Tween s = BuildSequence();
        Run(framesFirst);
        // After 30 frames the journal already holds "a.start", which is not part of what the kill
        // does.
        journal.clear();
        s.Kill(true);
        EXPECT_FALSE(s.IsActive());
        EXPECT_EQ(vec, (Vec3{1, 1, 0})) << framesFirst;  // the second move chained from the first's end
        EXPECT_EQ(value, 5) << framesFirst;
        // The children are put at their ends without a word: no start, step or completion note of
        // theirs may appear, just the outer sequence's two.
        EXPECT_EQ(journal, (std::vector<std::string>{"seq.done", "seq.kill"})) << framesFirst;
    }
}

TEST_F(KillTest, KillWithoutCompletingLeavesValuesWhereTheyAre) {
    Tween s = BuildSequence();
    RunFor(0.5);
    // Taken from the running tween, so the test does not depend on the easing curve.
    const Vec3 before = vec;
    journal.clear();
    s.Kill();
    // Further frames prove that nothing keeps writing after the kill.
    Run(10);
    EXPECT_EQ(vec, before);
    EXPECT_EQ(journal, (std::vector<std::string>{"seq.kill"}));
}

TEST_F(KillTest, RewindThenKillLeavesStartedTweensAtTheirStartValues) {
    vec = {2, 2, 2};
    value = 7;
    Tween s = BuildSequence();
    RunFor(1.5);  // second move under way, nested sequence not reached
    journal.clear();
    s.Rewind();
    EXPECT_EQ(vec, (Vec3{2, 2, 2}));
    // The nested sequence had not started, so rewinding must not write a start value it never
    // read.
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(s.IsPlaying());
    Run(10);
    s.Kill();
    EXPECT_EQ(vec, (Vec3{2, 2, 2}));
    EXPECT_EQ(value, 7);
    // The journal was cleared before Rewind, so this also shows that rewinding ran no callbacks.
    EXPECT_EQ(journal, (std::vector<std::string>{"seq.kill"}));
}

TEST_F(KillTest, RewindThenKillCompletingStopsAHintPulseAtRest) {
    // An idle hint: scale 1 -> 1.1 -> 1 on a loop, stopped part-way by Rewind + Kill(true).
    for (const int loops : {3, -1}) {
        // One pulse lasts a second, so these times fall in the rise, in the fall and in the rise
        // of the second loop. Each is tried with three loops and with an endless one.
        for (const double stopAt : {0.3, 0.7, 1.2}) {
            value = 1;
            journal.clear();
            Tween hint = tween::Sequence(tweens)
                             .Append(Float(1.1f, 0.5f).OnComplete(Note("up.done")))
                             .Append(Float(1, 0.5f))
                             .AppendCallback(Note("pulse.cb"))
                             .SetLoops(loops);
            RunFor(stopAt);
            journal.clear();
            hint.Rewind();
            hint.Kill(true);
            EXPECT_FALSE(hint.IsActive());
            // A pulse starts and ends at 1, so completing it after a rewind must not leave the
            // hint enlarged at 1.1.
            EXPECT_EQ(value, 1) << loops << " " << stopAt;
            EXPECT_TRUE(journal.empty()) << loops << " " << stopAt;
        }
    }
}

TEST_F(KillTest, KillCompletingFromInsideACallbackCompletesAfterTheWalk) {
    // Declared before it is assigned, because the callback captures the handle by reference and
    // needs the finished sequence in it.
    Tween s;
    s = tween::Sequence(tweens)
            .Append(Float(1, 1))
            .AppendCallback([&] { s.Kill(true); })
            .Append(Vector({3, 0, 0}, 1).OnStart(Note("b.start")))
            .AppendCallback(Note("late.cb"))
            .OnComplete(Note("seq.done"))
            .OnKill(Note("seq.kill"));
    RunFor(2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(vec, (Vec3{3, 0, 0}));
    // The rest is completed, not played: `vec` reaches its end, yet "b.start" and "late.cb" stay
    // out.
    EXPECT_EQ(journal, (std::vector<std::string>{"seq.done", "seq.kill"}));
}

TEST_F(TweenTest, KillAllSparesTheKeptGroupUnlessAskedToIncludeIt) {
    float kept = 0;
    Tween scene = Float(1, 1);
    Tween popup = tween::ToFloat(tweens, [&] { return kept; }, [&](float v) { kept = v; }, 1, 3).SetKeepOnKillAll();
    Tween keptSequence = tween::Sequence(tweens).AppendInterval(3).SetKeepOnKillAll();
    Run(6);
    // Just `scene` is counted; the two kept tweens are left out of the total as well.
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_FALSE(scene.IsActive());
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(keptSequence.IsActive());
    const float keptBefore = kept;
    RunFor(1);
    EXPECT_GT(kept, keptBefore);  // still playing

    Tween again = Float(2, 1).SetKeepOnKillAll();
    // The three are `popup`, `keptSequence` and `again`. With both flags set they are finished at
    // their end values before they go.
    EXPECT_EQ(tweens.KillAll(true, true), 3);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(value, 2);  // completed, not just stopped
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndCompleteByTarget) {
    Thing a;
    Thing b;
    float other = 0;
    // The returned handle is dropped on purpose: a running tween does not need one to stay alive.
    Float(3, 1).SetTarget(&a).OnKill(Note("a1.kill"));
    tween::Sequence(tweens).AppendInterval(1).SetTarget(&a).OnKill(Note("a2.kill"));
    Tween forB = tween::ToFloat(tweens, [&] { return other; }, [&](float v) { other = v; }, 4, 1).SetTarget(&b);
    Run(3);
    // A sequence bound to the target counts just like a plain tween, while the tween bound to `b`
    // carries on.
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.kill", "a2.kill"}));
    EXPECT_LT(value, 3);
    EXPECT_TRUE(forB.IsActive());
    EXPECT_EQ(tweens.CompleteTarget(&b), 1);
    EXPECT_EQ(other, 4);
    EXPECT_FALSE(forB.IsActive());
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

TEST_F(TweenTest, IdsOfEachKindFindTheirTweens) {
    int address = 0;
    // One id of each kind: a number, a string literal, a std::string and an address.
    const TweenId ids[] = {TweenId(7), TweenId("hint"), TweenId(std::string("toast")), TweenId(&address)};
    for (const TweenId& id : ids) {
        value = 0;
        Tween t = Float(1, 1).SetId(id);
        // Shares `value` but has another id, so counts of 1 below show that the calls pick out the
        // matching tween alone.
        Tween bystander = Float(1, 1).SetId(TweenId(8));
        Run(1);
        EXPECT_TRUE(tweens.IsPlayingId(id));
        EXPECT_EQ(tweens.PauseId(id), 1);
        EXPECT_FALSE(tweens.IsPlayingId(id));
        EXPECT_EQ(tweens.PlayId(id), 1);
        EXPECT_EQ(tweens.CompleteId(id), 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(value, 1);
        // Completing already removed the tween, so there is nothing left to kill.
        EXPECT_EQ(tweens.KillId(id), 0);
        EXPECT_EQ(tweens.KillId(TweenId(8)), 1);
        EXPECT_FALSE(bystander.IsActive());
    }
    EXPECT_EQ(tweens.KillId(TweenId()), 0);  // an unset id matches nothing
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenSilently) {
    Thing thing;
    int updates = 0;
    Tween t = Float(1, 1).SetTarget(&thing).OnUpdate([&] { ++updates; }).OnComplete(Note("done")).OnKill(Note("kill"));
    Run(6);
    const float before = value;
    const int updatesBefore = updates;
    thing.Destroy();
    // One update is enough for the tween to notice, and it must not write a value or call OnUpdate
    // on the way out.
    Run(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, before);
    EXPECT_EQ(updates, updatesBefore);
    // Neither "done" nor "kill" runs, unlike an explicit kill, since such callbacks might reach
    // for the destroyed object.
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, InsideASequenceADestroyedTargetsChildIsSkipped) {
    Thing thing;
    float skipped = 0;
    Tween s = tween::Sequence(tweens)
                  .Append(Float(1, 0.5f))
                  .Append(tween::ToFloat(tweens, [&] { return skipped; }, [&](float v) { skipped = v; }, 1, 0.5f)
                              .SetTarget(&thing)
                              .OnComplete(Note("skipped.done")))
                  .Append(Vector({1, 1, 1}, 0.5f))
                  .OnComplete(Note("seq.done"));
    // Still within the first child, so the bound one is destroyed before its turn comes.
    Run(6);
    thing.Destroy();
    RunFor(2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(vec, (Vec3{1, 1, 1}));
    // The sequence goes on past the dead child and completes, with the child's own callback left
    // out.
    EXPECT_EQ(journal, (std::vector<std::string>{"seq.done"}));
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    int updates = 0;
    Tween t;
    t = Float(1, 1).OnUpdate([&] {
                       if (++updates == 3) t.Kill();
                   })
            .OnComplete(Note("done"))
            .OnKill(Note("kill"));
    Run(10);
    // The tween killed itself on its third update, so the next ten frames must change nothing.
    const float stopped = value;
    Run(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));

    // Killing from a step callback stops the walk even inside one large step.
    int steps = 0;
    Tween looped;
    looped = Float(1, 1).SetLoops(5).OnStepComplete([&] {
        if (++steps == 2) looped.Kill();
    });
    // One step long enough for all five loops; the kill in the second has to cancel the other
    // three.
    tweens.Update(10, 10);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(looped.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillTheSequenceItRunsIn) {
    Tween s;
    s = tween::Sequence(tweens)
            .Append(Float(1, 0.5f))
            .AppendCallback([&] { s.Kill(); })
            .Append(Vector({1, 0, 0}, 0.5f).OnStart(Note("never")));
    // The step covers the whole sequence, so only the kill at 0.5 seconds keeps the second move
    // from starting.
    tweens.Update(5, 5);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(vec, (Vec3{}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ATweenCreatedByACallbackFirstAdvancesOnTheNextUpdate) {
    float follow = 0;
    Tween created;
    Float(1, 0.1f).OnComplete([&] {
        created = tween::ToFloat(tweens, [&] { return follow; }, [&](float v) { follow = v; }, 1, 1)
                      .SetEase(Ease::Linear)
                      .OnStart(Note("created.start"));
    });
    // The short tween ends at 0.1, but the 0.4 seconds left over in this update are not passed on
    // to the tween it creates.
    tweens.Update(0.5f, 0.5f);
    EXPECT_TRUE(created.IsActive());
    EXPECT_EQ(follow, 0);
    EXPECT_TRUE(journal.empty());
    tweens.Update(0.25f, 0.25f);
    // Linear easing over one second turns a 0.25 second update into exactly this value.
    EXPECT_NEAR(follow, 0.25, 1e-5);
    EXPECT_EQ(journal, (std::vector<std::string>{"created.start"}));
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfThePass) {
    float later = 0;
    // Created first and so updated first, which lets it kill `second` before that has had its turn
    // in the pass.
    Float(1, 1).OnUpdate([&] { tweens.KillAll(); });
    Tween second = tween::ToFloat(tweens, [&] { return later; }, [&](float v) { later = v; }, 1, 1);
    Run(1);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(later, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, RestartReplaysASequenceAndItsCallbacks) {
    // Auto-kill is off so that the finished sequence stays alive; IsComplete and Restart need it.
    Tween s = tween::Sequence(tweens)
                  .InsertCallback(0, Note("zero"))
                  .Append(Float(2, 1).SetEase(Ease::Linear))
                  .AppendCallback(Note("end"))
                  .SetAutoKill(false);
    RunFor(1.2);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(value, 0);
    RunFor(0.5);
    EXPECT_NEAR(value, 1, 1e-3);
    // The callback at time 0 runs again after the restart, but "end" does not, as the replay is
    // only half-way through.
    EXPECT_EQ(journal, (std::vector<std::string>{"zero", "end", "zero"}));
}

}  // namespace
}  // namespace lumeko::testing
