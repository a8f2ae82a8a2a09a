/*
 * Tests how sequences place tweens, intervals and callbacks on one timeline and play them back.
 * Tests build a sequence from the fixture's helpers, advance a manager in fixed frames and compare
 * values, durations and the order of journal entries. The nested Scene is shared by three tests,
 * which check its callback order and that the size of the time step does not change the outcome.
 */
#include <string>
#include <vector>

#include "engine/tween/builders.h"
#include "tests/engine/tween/tween_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;
namespace tween = engine::tween;

using Sequence = TweenTest;

TEST_F(Sequence, DurationsComposeExactly) {
    // 0.25 + 1 gives 1.25, the joined half second fits inside that, then 0.5 and 2.5 bring it to
    // 4.25.
    Tween a = tween::Sequence(tweens)
                  .Append(Float(1, 1).SetDelay(0.25f))  // the delay is part of the placement
                  .Join(Float(1, 0.5f))
                  .AppendInterval(0.5f)
                  .Append(Float(1, 2.5f));
    EXPECT_FLOAT_EQ(a.Duration(), 4.25f);

    // The appended part ends at 2.2. The insert at 3.2 leaves a gap and stretches the sequence to
    // 3.2 + 2 = 5.2.
    Tween b = tween::Sequence(tweens)
                  .PrependInterval(0.7f)
                  .Append(Float(1, 1.5f))
                  .AppendCallback([] {})
                  .Insert(3.2f, Float(1, 2));
    EXPECT_FLOAT_EQ(b.Duration(), 5.2f);

    // Duration(false) is a single pass. Placed in another sequence, the three loops count: 3 *
    // 2.29 = 6.87, and 3 + 6.87 + 5 = 14.87.
    Tween inner = tween::Sequence(tweens).Append(Float(1, 1.29f)).AppendInterval(1).SetLoops(3);
    EXPECT_FLOAT_EQ(inner.Duration(false), 2.29f);
    Tween c = tween::Sequence(tweens).Append(inner).Prepend(Float(1, 3)).AppendInterval(5);
    EXPECT_FLOAT_EQ(c.Duration(), 14.87f);
    c.SetLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(c.Duration(), 2 * 14.87f);
    EXPECT_FLOAT_EQ(c.Duration(false), 14.87f);
}

TEST_F(Sequence, AppendedMovesOfOneValueChainFromWhereThePreviousEnded) {
    // Start values have to be read when a part begins, not when it is built, since vec is still
    // the origin here. The relative last move therefore adds to (1, 2, 0) and ends at (1, 3, 0).
    tween::Sequence(tweens)
        .Append(Vector({1, 0, 0}, 1).SetEase(Ease::Linear))
        .Append(Vector({1, 2, 0}, 1).SetEase(Ease::Linear))
        .Append(Vector({0, 1, 0}, 1).SetEase(Ease::Linear).SetRelative());
    RunFor(1.5, 0.05f);
    EXPECT_NEAR(vec.x, 1, 1e-4);  // the second move starts at (1, 0, 0), not at the origin
    EXPECT_NEAR(vec.y, 1, 1e-4);
    RunFor(1.5, 0.05f);
    EXPECT_EQ(vec, (Vec3{1, 3, 0}));
}

TEST_F(Sequence, JoinInsertAndPrependPlaceItems) {
    float joined = 0;
    float inserted = 0;
    float prepended = 0;
    // The tween keeps a reference to v, so the variable has to outlive it.
    auto to = [this](float& v, float end, float duration) {
        return tween::ToFloat(tweens, [&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    };
    // Prepend comes last and shifts everything placed before it by 0.5: value and joined run from
    // 0.5 to 1.5, and inserted from 2 to 3 instead of 1.5 to 2.5.
    tween::Sequence(tweens)
        .Append(Float(1, 1).SetEase(Ease::Linear))
        .Join(to(joined, 1, 1))
        .Insert(1.5f, to(inserted, 1, 1))
        .Prepend(to(prepended, 1, 0.5f));
    RunFor(0.25, 0.05f);
    EXPECT_NEAR(prepended, 0.5, 1e-4);
    EXPECT_EQ(value, 0);
    RunFor(0.5, 0.05f);  // 0.75: the rest was shifted by the prepended half second
    EXPECT_EQ(prepended, 1);
    EXPECT_NEAR(value, 0.25, 1e-4);
    EXPECT_NEAR(joined, 0.25, 1e-4);
    EXPECT_EQ(inserted, 0);
    RunFor(1.5, 0.05f);  // 2.25
    EXPECT_NEAR(inserted, 0.25, 1e-4);
}

TEST_F(Sequence, ATweenAddedToASequenceIsControlledOnlyThroughIt) {
    Tween child = Float(1, 1).SetEase(Ease::Linear).OnKill(Note("child kill"));
    Tween s = tween::Sequence(tweens).AppendInterval(1).Append(child);
    // These three calls must have no effect on a tween that is part of a sequence. Otherwise it
    // would stop, die or start five seconds late, and the value of 0.5 at 1.5 seconds would not be
    // reached.
    child.Pause();
    child.Kill();
    child.SetDelay(5);
    EXPECT_TRUE(child.IsActive());
    RunFor(0.5, 0.05f);
    EXPECT_EQ(value, 0);  // not advanced on its own
    RunFor(1, 0.05f);
    EXPECT_NEAR(value, 0.5, 1e-4);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_TRUE(journal.empty());  // children die with their sequence, silently
}

TEST_F(Sequence, CallbacksAtTimeZeroAndZeroLengthSequencesFireOnTheFirstUpdate) {
    tween::Sequence(tweens).InsertCallback(0, Note("at zero")).Append(Float(1, 1));
    Tween empty = tween::Sequence(tweens).AppendCallback(Note("empty")).OnComplete(Note("empty done"));
    // A single tiny update is enough: the callback at time 0 must not be skipped, and a sequence
    // without length must run its callback and complete.
    Run(1, 0.001f);
    EXPECT_EQ(journal, (std::vector<std::string>{"at zero", "empty", "empty done"}));
    EXPECT_FALSE(empty.IsActive());
}

// Records every callback of a sequence with nested parts; the order is given by time only.
struct Scene {
    // The tweens and callbacks point into this object, so it has to stay in place for as long as
    // they play.
    float x = 0, y = 0, z = 0, w = 0;
    std::vector<std::string> journal;

    Tween Build(TweenManager& m) {
        auto to = [&m](float& v, float end, float duration) {
            return tween::ToFloat(m, [&v] { return v; }, [&v](float f) { v = f; }, end, duration);
        };
        auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
        Tween inner = tween::Sequence(m)
                          .Append(to(z, 1, 0.3f))
                          .AppendCallback(note("inner.cb"))
                          .AppendInterval(0.1f)
                          .SetLoops(2)
                          .OnStepComplete(note("inner.step"));
        // Times in seconds: x ends at 0.4; y loops end at 0.7 and 1.4; the inner sequence starts
        // at 0.2 and has callbacks at 0.5 and 0.9 and loop ends at 0.6 and 1.0. cb1 comes at 1.4,
        // w starts at 1.7 + 0.25 = 1.95 and all ends at 2.45.
        return tween::Sequence(m)
            .Append(to(x, 1, 0.4f).OnStart(note("a.start")).OnComplete(note("a.done")))
            .Join(to(y, 2, 0.7f).SetLoops(2, LoopType::Yoyo).OnStepComplete(note("b.step")).OnComplete(note("b.done")))
            .AppendCallback(note("cb1"))
            .Insert(0.2f, inner)
            .InsertCallback(0.55f, note("cb0.55"))
            .AppendInterval(0.3f)
            .Append(to(w, 1, 0.5f).SetDelay(0.25f).OnStart(note("d.start")))
            .AppendCallback(note("end"))
            .OnComplete(note("seq.done"));
    }
};

TEST_F(Sequence, CallbacksRunInTimeOrderThroughNestedSequences) {
    Scene scene;
    scene.Build(tweens);
    RunFor(3, 1.0f / 60);
    EXPECT_EQ(scene.journal,
              (std::vector<std::string>{"a.start", "a.done", "inner.cb", "cb0.55", "inner.step", "b.step",
                                        "inner.cb", "inner.step", "b.step", "b.done", "cb1", "d.start", "end",
                                        "seq.done"}));
    EXPECT_EQ(scene.x, 1);
    EXPECT_EQ(scene.y, 0);
    EXPECT_EQ(scene.z, 1);
    EXPECT_EQ(scene.w, 1);
}

TEST_F(Sequence, ResultsAreFrameRateIndependent) {
    TweenManager reference;
    Scene expected;
    expected.Build(reference);
    // 600 steps of 1/240 are 2.5 seconds, just past the scene's end at 2.45.
    for (int i = 0; i < 600; ++i) reference.Update(1.0f / 240, 1.0f / 240);

    for (float delta : {1.0f / 30, 1.0f / 120, 10.0f}) {
        TweenManager m;
        Scene scene;
        Tween s = scene.Build(m);
        // The extra frame makes up for the cut-off fraction. For a delta of 10 it leaves one
        // update, which has to play the whole scene in the right order.
        const int frames = static_cast<int>(2.5f / delta) + 1;
        for (int i = 0; i < frames; ++i) m.Update(delta, delta);
        EXPECT_FALSE(s.IsActive()) << delta;
        EXPECT_EQ(scene.journal, expected.journal) << delta;
        EXPECT_EQ(scene.x, expected.x) << delta;
        EXPECT_EQ(scene.y, expected.y) << delta;
        EXPECT_EQ(scene.z, expected.z) << delta;
        EXPECT_EQ(scene.w, expected.w) << delta;
    }
}

TEST_F(Sequence, MidStateDoesNotDependOnTheStepSize) {
    // Half-way through, the values after one step equal those after many.
    TweenManager stepped;
    Scene a;
    a.Build(stepped);
    // Steps of 1/64 add up to exactly 1, the same time the single update reaches. By then x is
    // done and w has not begun, so only y and z are compared.
    for (int i = 0; i < 64; ++i) stepped.Update(1.0f / 64, 1.0f / 64);
    TweenManager jumped;
    Scene b;
    b.Build(jumped);
    jumped.Update(1, 1);
    EXPECT_EQ(a.journal, b.journal);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST_F(Sequence, LoopsReplayOrMirrorTheWholeSequence) {
    struct Case {
        LoopType type;
        float at125;
        int callbacks;  // the callback at the end, passed forwards only
    };
    // At 1.25 the second loop is a quarter through: 2.5 when restarted, 7.5 when coming back from
    // 10. Yoyo passes the callback forwards in loops one and three only.
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 3}, Case{LoopType::Yoyo, 7.5f, 2}}) {
        // The fixture's value is left at 10 by the first case; without the reset the second tween
        // would run from 10 to 10.
        value = 0;
        journal.clear();
        int steps = 0;
        tween::Sequence(tweens)
            .Append(Float(10, 1).SetEase(Ease::Linear))
            .AppendCallback(Note("end"))
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; });
        RunFor(1.25, 0.05f);
        EXPECT_NEAR(value, c.at125, 1e-3);
        RunFor(2, 0.05f);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(static_cast<int>(journal.size()), c.callbacks);
        EXPECT_EQ(value, 10);
    }
}

TEST_F(Sequence, SequenceEaseMapsItsTime) {
    // InQuad turns half of the time into a quarter of the sequence, so the linear child stands at
    // 2.5.
    tween::Sequence(tweens).Append(Float(10, 1).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    RunFor(0.5, 0.05f);
    EXPECT_NEAR(value, 2.5, 1e-3);
}

TEST_F(Sequence, InfiniteChildPlaysOnceAndChildLoopsStay) {
    float looped = 0;
    // An endless child would leave the sequence without an end, so it counts as one pass: 1 + 2 *
    // 0.5 = 2. The second child keeps its yoyo loops and so returns to 0.
    Tween s = tween::Sequence(tweens)
                  .Append(Float(1, 1).SetLoops(-1))
                  .Append(tween::ToFloat(tweens, [&] { return looped; }, [&](float v) { looped = v; }, 1, 0.5f)
                              .SetLoops(2, LoopType::Yoyo));
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    RunFor(2.1, 0.05f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(value, 1);
    EXPECT_EQ(looped, 0);
}

}  // namespace
}  // namespace lumeko::testing
