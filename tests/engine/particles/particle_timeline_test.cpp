/*
 * Checks the particle system's timing: when rate, bursts and delay give birth, when particles die,
 * and how playing, stopping, activation and the time scale change that. The tests run short spans
 * of frames and count live particles shortly before and after an expected moment, since births and
 * deaths show up at frame ends. Tests that do not call Play or Emit rely on the system starting by
 * itself in its first frame. Where one system serves several cases, it is stopped with Clear first
 * so that old particles are not counted.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

using engine::ParticleBurst;
using engine::ParticleStopMode;
using lumeko::testing::ParticleTest;

namespace {

TEST_F(ParticleTest, ABurstLivesExactlyItsLifetimeAtAnyFrameRate) {
    ps.bursts = {{0, 20}};
    ps.startLifetime = 1.0f;
    for (float dt : {1.0f / 60, 1.0f / 30, 0.1f, 0.25f}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        ps.Stop(ParticleStopMode::Clear);
        ps.Play();
        // For dt = 0.1 this is floor(9.9) = 9 frames, an age of 0.9; for 0.25 it is 3 frames,
        // 0.75. Two more frames reach 1.1 and 1.25, past the lifetime.
        const int before = static_cast<int>(std::floor(0.99f / dt));  // last frame ending before 1 s
        engine.Step(before, dt);
        EXPECT_EQ(ps.ParticleCount(), 20);
        // The burst belongs to the start of the first frame, so that frame counts in full towards
        // the age.
        for (const auto& p : ps.Particles()) EXPECT_NEAR(p.age, before * dt, 1e-4f);
        engine.Step(2, dt);
        EXPECT_EQ(ps.ParticleCount(), 0);
    }
}

TEST_F(ParticleTest, RandomLifetimesStayInTheirRange) {
    ps.bursts = {{0, 200}};
    ps.startLifetime = {0.5f, 1.5f};
    // Still short of the shortest life, 0.5 s, so none may be missing.
    Run(0.45);
    EXPECT_EQ(ps.ParticleCount(), 200);
    // At 1.0 s, the middle of the range, about 100 should be left; the bounds are loose enough for
    // chance.
    Run(0.55);
    EXPECT_GT(ps.ParticleCount(), 20);
    EXPECT_LT(ps.ParticleCount(), 180);
    // At 1.55 s even the longest life, 1.5 s, is over.
    Run(0.55);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleTest, RateOverTimeCountsAndFollowsChangesWhilePlaying) {
    // Outlasts the test, so the particle count equals the number of births.
    ps.startLifetime = 100;
    // A frame of 1/3 s is due 3.33 births, so the fraction has to be carried over to reach 10 in a
    // second.
    for (float dt : {1.0f / 60, 0.05f, 1.0f / 3}) {
        SCOPED_TRACE("dt " + std::to_string(dt));
        ps.Stop(ParticleStopMode::Clear);
        ps.rateOverTime = 10;
        ps.duration = 100;
        ps.Play();
        Run(1.0, dt);
        EXPECT_NEAR(ps.ParticleCount(), 10, 1);
        ps.rateOverTime = 50;
        Run(1.0, dt);
        // 10 from the first second and 50 from this one: the new rate holds without a restart.
        EXPECT_NEAR(ps.ParticleCount(), 60, 1);
        ps.rateOverTime = 0;
        const int count = ps.ParticleCount();
        Run(1.0, dt);
        EXPECT_EQ(ps.ParticleCount(), count);
    }
}

TEST_F(ParticleTest, OneShotEndsAfterDurationPlusLifetimeWhileLoopingGoesOn) {
    struct Case {
        bool looping;
        bool playingAt2, aliveAt2, aliveAt4;
    };
    // At 2 s the one-shot has stopped emitting, at 1.5 s, but its last particles live until about
    // 2.5 s: not playing, yet alive. By 4 s they are gone.
    for (const Case& c : {Case{false, false, true, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(c.looping ? "looping" : "one-shot");
        ps.Stop(ParticleStopMode::Clear);
        ps.looping = c.looping;
        ps.duration = 1.5f;
        ps.rateOverTime = 20;
        ps.startLifetime = 1;
        ps.Play();
        Run(1.4);
        EXPECT_TRUE(ps.IsPlaying());
        Run(0.6);
        EXPECT_EQ(ps.IsPlaying(), c.playingAt2);
        EXPECT_EQ(ps.IsAlive(), c.aliveAt2);
        Run(2.0);
        EXPECT_EQ(ps.IsAlive(), c.aliveAt4);
        EXPECT_EQ(ps.ParticleCount() > 0, c.aliveAt4);
    }
}

TEST_F(ParticleTest, BurstsRepeatEveryLoopAndIgnoreTimesPastTheDuration) {
    ps.looping = true;
    ps.duration = 1;
    ps.startLifetime = 100;
    // The burst at 1.0 falls on the end of the cycle, not inside it, so its 50 must not appear.
    ps.bursts = {{0, 3}, {0.5f, 2}, {1.0f, 50}};
    Run(0.4);
    EXPECT_EQ(ps.ParticleCount(), 3);
    Run(0.2);
    EXPECT_EQ(ps.ParticleCount(), 5);
    // Ends at 2.6 s, after the third cycle's burst at 2.5 s and before a fourth cycle begins.
    Run(2.0);
    EXPECT_EQ(ps.ParticleCount(), 15) << "three cycles of 3 + 2";
}

TEST_F(ParticleTest, StartDelayHoldsTheFirstEmission) {
    ps.startDelay = 0.5f;
    ps.bursts = {{0, 4}};
    ps.rateOverTime = 10;
    ps.startLifetime = 100;
    Run(0.45);
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    // The cycle's clock stands still during the delay, so burst times count from its end.
    EXPECT_FLOAT_EQ(ps.CycleTime(), 0.0f);
    // At 0.55 s the burst is out, while the rate has earned only half a particle.
    Run(0.1);
    EXPECT_EQ(ps.ParticleCount(), 4);
    Run(1.0);
    // 1.05 s into the cycle the rate of 10 has added about 10 to the burst's 4.
    EXPECT_NEAR(ps.ParticleCount(), 4 + 10, 1);
    EXPECT_NEAR(ps.CycleTime(), 1.05f, 0.02f);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishOrClearsThem) {
    ps.looping = true;
    ps.rateOverTime = 30;
    ps.startLifetime = 1;
    // Longer than one lifetime, so births and deaths balance at about 30 * 1 = 30 live particles.
    Run(1.5);
    const int live = ps.ParticleCount();
    ASSERT_GT(live, 20);

    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // About half of them were born late enough to outlive this half second.
    Run(0.5);
    EXPECT_GT(ps.ParticleCount(), 0);
    EXPECT_LT(ps.ParticleCount(), live) << "no births after the stop";
    // 1.05 s after the stop, more than a full lifetime.
    Run(0.55);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Run(0.5);
    ASSERT_GT(ps.ParticleCount(), 0);
    ps.Stop(ParticleStopMode::Clear);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, AStoppedSystemEmitsNothingMoreWhateverItsEmissionOrActivation) {
    struct Case {
        const char* name;
        bool looping;
        float rate;
        std::vector<ParticleBurst> bursts;
        float startDelay;
        // Chosen so that more births would be due if the system went on.
        double stopAt;
    };
    // The second row stops at 0.5 s with a burst due at 0.8 s, the third at 1.3 s with the next
    // loop's burst due at 2 s, the fourth at 0.3 s, inside the delay.
    const Case cases[] = {
        {"rate", true, 30, {}, 0, 1.0},
        {"pending burst of a one-shot", false, 0, {{0, 4}, {0.8f, 6}}, 0, 0.5},
        {"looping burst", true, 0, {{0, 5}}, 0, 1.3},
        {"burst after the start delay", true, 0, {{0, 5}}, 0.6f, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ps.Stop(ParticleStopMode::Clear);
        ps.looping = c.looping;
        ps.duration = 1;
        ps.rateOverTime = c.rate;
        ps.bursts = c.bursts;
        ps.startDelay = c.startDelay;
        ps.startLifetime = 0.8f;
        ps.Play();
        Run(c.stopAt);
        ps.Stop();
        int last = ps.ParticleCount();
        // Three seconds of frames, long enough for the pending bursts and several loops of one
        // second to come due.
        for (int frame = 0; frame < 180; ++frame) {
            if (frame == 30) {
                object.SetActive(false);
                object.SetActive(true);  // an effect shown again is not played again
            }
            // Switching the component off and on must not restart it either.
            if (frame == 60) {
                ps.SetEnabled(false);
                ps.SetEnabled(true);
            }
            Run(lumeko::testing::TestEngine::kFrame);
            // Checked frame by frame, since a late birth could be dead again by the end.
            ASSERT_LE(ps.ParticleCount(), last) << "a birth " << frame << " frames after the stop";
            last = ps.ParticleCount();
        }
        EXPECT_EQ(ps.ParticleCount(), 0) << "the live ones died out";
        EXPECT_FALSE(ps.IsAlive());

        ps.Play();
        // The delay applies again on a new Play, so the wait has to include it.
        Run(c.startDelay + 0.1);
        EXPECT_GT(ps.ParticleCount(), 0) << "Play starts it again";
    }
}

TEST_F(ParticleTest, PlayOnAwakeIsDecidedAtTheFirstFrameAndOnActivation) {
    engine::Object& other = engine->CreateObject("manual");
    auto& manual = other.AddComponent<engine::ParticleSystem>();
    manual.playOnAwake = false;  // set right after AddComponent, as a builder does
    manual.bursts = {{0, 5}};
    manual.rateOverTime = 0;
    manual.looping = false;
    manual.duration = 1;
    // Adding the component does not start it at once; the choice waits for the first frame, so the
    // flag set above still counts.
    EXPECT_FALSE(manual.IsPlaying());
    Run(0.5);
    EXPECT_EQ(manual.ParticleCount(), 0);
    manual.Play();
    Run(0.1);
    EXPECT_EQ(manual.ParticleCount(), 5);

    ps.bursts = {{0, 2}};
    ps.duration = 1;
    ps.startLifetime = 0.5f;
    // Outlasts both the cycle and the lives, so the system has ended by itself. Activation then
    // replays it, unlike one ended by a call to Stop.
    Run(2.0);
    EXPECT_FALSE(ps.IsAlive());
    object.SetActive(false);
    object.SetActive(true);
    Run(0.1);
    EXPECT_EQ(ps.ParticleCount(), 2) << "activation plays it again";
}

TEST_F(ParticleTest, MaxParticlesCapsBirths) {
    ps.maxParticles = 30;
    ps.bursts = {{0, 100}};
    ps.rateOverTime = 100;
    ps.startLifetime = 100;
    Run(1.0);
    EXPECT_EQ(ps.ParticleCount(), 30);
    // Lowering the cap also removes live particles, down to the new limit.
    ps.maxParticles = 10;
    Run(0.1);
    EXPECT_EQ(ps.ParticleCount(), 10);
    // There is room for 30 more, and 0.5 s at a rate of 100 gives 50 births, enough to fill it.
    ps.maxParticles = 40;
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), 40);
}

TEST_F(ParticleTest, SteadyPlayDoesNotReallocate) {
    ps.looping = true;
    ps.maxParticles = 500;
    ps.rateOverTime = 200;
    ps.startLifetime = 1;
    Run(0.1);
    // Taken when only about 20 particles are alive. The count later grows to about 200, so the
    // address stays the same only if the storage had room for them from early on.
    const engine::Particle* storage = ps.Particles().data();
    Run(3.0);
    EXPECT_GT(ps.ParticleCount(), 150);
    EXPECT_EQ(ps.Particles().data(), storage);
}

TEST_F(ParticleTest, EmitBirthsAtOnceWithoutPlaying) {
    ps.playOnAwake = false;
    ps.startLifetime = 1;
    // Births happen inside the call, before any frame has run.
    ps.Emit(7);
    EXPECT_EQ(ps.ParticleCount(), 7);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // Particles age and die although the system is not playing.
    Run(1.05);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleTest, UnscaledTimeIgnoresTheTimeScale) {
    ps.bursts = {{0, 3}};
    ps.startLifetime = 1;
    engine->Time().SetTimeScale(0);
    // Frames still run, but scaled time does not advance, so not even the burst at time 0 is born.
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), 0) << "scaled time stands still";
    ps.useUnscaledTime = true;
    Run(0.5);
    EXPECT_EQ(ps.ParticleCount(), 3);
    // 1.1 s after the switch to unscaled time, past the lifetime of 1 s.
    Run(0.6);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

}  // namespace
