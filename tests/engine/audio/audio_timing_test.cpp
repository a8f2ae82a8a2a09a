/*
 * Checks when a source starts and ends on the audio clock, both in the times it reports and in the
 * captured samples. A table of cases runs through one parameterised test that plays, optionally
 * probes, optionally pauses and resumes, and then mixes up to 3 s. The remaining tests cover
 * scheduled starts, the engine's own audio clock and seeking. The capture is not cleared here, so
 * a captured frame's index divided by the rate is its clock time.
 */
#include <optional>
#include <string>

#include "tests/engine/audio/audio_fixture.h"

namespace {

using lumeko::testing::AudioFixture;

// One row of the table. The clock only moves forward, so where both are used, probeAt must come
// before pauseAt and pauseAt before resumeAt; a negative probeAt skips that step.
struct TimingCase {
    std::string name;
    float delay;
    bool loop;
    double pauseAt;    // audio seconds; < 0: never paused
    // Read only when pauseAt is not negative.
    double resumeAt;
    double probeAt;    // a moment before the start: IsPlaying must already be true
    double startedAt;  // expected, audio seconds
    std::optional<double> endedAt;  // none: still sounding at the end of the run
};

class AudioTimingTest : public AudioFixture, public ::testing::WithParamInterface<TimingCase> {};

// Clip of 0.3 s; every moment is a whole number of 1/60 s frames.
TEST_P(AudioTimingTest, StartsAndEndsOnTheAudioClock) {
    const TimingCase& c = GetParam();
    auto& source = MakeSource(Tone(0.3f), c.loop);
    source.PlayDelayed(c.delay);
    EXPECT_TRUE(source.IsPlaying()) << "playing from the call on, also while the start is pending";

    if (c.probeAt >= 0) {
        StepToAudio(c.probeAt);
        EXPECT_TRUE(source.IsPlaying());
        // StartedAt stays empty until the sound has really begun, although IsPlaying is already
        // true.
        EXPECT_FALSE(source.StartedAt().has_value());
    }
    if (c.pauseAt >= 0) {
        StepToAudio(c.pauseAt);
        source.Pause();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(source.IsPaused());
        StepToAudio(c.resumeAt);
        EXPECT_FALSE(source.IsPlaying()) << "a paused source stays paused";
        source.UnPause();
        EXPECT_TRUE(source.IsPlaying());
    }
    StepToAudio(3.0);

    ASSERT_TRUE(source.StartedAt().has_value());
    EXPECT_DOUBLE_EQ(*source.StartedAt(), c.startedAt);
    // The reported start must match what was mixed: a start at 1.5 s means the first non-silent
    // frame is 72000.
    EXPECT_EQ(FirstSounding(), static_cast<int64_t>(std::llround(c.startedAt * kRate)));
    if (c.endedAt) {
        ASSERT_TRUE(source.EndedAt().has_value());
        EXPECT_DOUBLE_EQ(*source.EndedAt(), *c.endedAt);
        EXPECT_FALSE(source.IsPlaying());
        const auto end = static_cast<int64_t>(std::llround(*c.endedAt * kRate));
        // The end is exclusive. For an end at 0.8 s, frame 38399 still sounds and frame 38400 is
        // silent.
        EXPECT_NE(LeftAt(end - 1), 0.0f);
        EXPECT_EQ(LeftAt(end), 0.0f);
    } else {
        EXPECT_FALSE(source.EndedAt().has_value());
        EXPECT_TRUE(source.IsPlaying());
        // The last frame mixed so far; a loop must still be audible there.
        EXPECT_NE(LeftAt(static_cast<int64_t>(audio_->FramesMixed()) - 1), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioTimingTest,
    ::testing::Values(
        TimingCase{"NoDelay", 0.0f, false, -1, -1, -1, 0.0, 0.3},
        TimingCase{"HalfSecondDelay", 0.5f, false, -1, -1, 0.4, 0.5, 0.8},
        TimingCase{"NegativeDelayIsNow", -2.0f, false, -1, -1, -1, 0.0, 0.3},
        TimingCase{"LoopNeverEnds", 0.25f, true, -1, -1, 0.2, 0.25, std::nullopt},
        // Paused at 0.2 with 0.3 s of delay left; resumed at 1.2, so it starts at 1.5.
        TimingCase{"PausedWhileStartPending", 0.5f, false, 0.2, 1.2, 0.1, 1.5, 1.8},
        // Paused 0.1 s into the clip for 0.5 s: ends 0.5 s late.
        TimingCase{"PausedWhileSounding", 0.0f, false, 0.1, 0.6, -1, 0.0, 0.8},
        TimingCase{"PausedLoopKeepsLooping", 0.0f, true, 0.1, 0.6, -1, 0.0, std::nullopt}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST_F(AudioFixture, ScheduledStartIsSampleAccurateInsideABlock) {
    auto& source = MakeSource(Tone(0.1f));
    const double at = 0.123456;  // not on a frame or block boundary
    source.PlayScheduled(at);
    StepToAudio(0.5);
    // 0.123456 * 48000 = 5925.888, so the start rounds to frame 5926, which lies inside the game
    // frame covering 5600 to 6399. StartedAt reports that rounded frame's time, not the requested
    // one.
    const auto frame = static_cast<int64_t>(std::llround(at * kRate));
    EXPECT_EQ(FirstSounding(), frame);
    EXPECT_EQ(LeftAt(frame - 1), 0.0f);
    EXPECT_DOUBLE_EQ(*source.StartedAt(), static_cast<double>(frame) / kRate);
}

TEST_F(AudioFixture, ScheduledTimeInThePastStartsAtOnce) {
    StepToAudio(1.0);
    auto& source = MakeSource(Tone(0.1f));
    // A late start plays from the current clock time, 1.0, and is not backdated to 0.2. One step
    // is needed because the start is recorded when the sound is mixed.
    source.PlayScheduled(0.2);
    engine_.Step();
    ASSERT_TRUE(source.StartedAt().has_value());
    EXPECT_DOUBLE_EQ(*source.StartedAt(), 1.0);
}

TEST_F(AudioFixture, EngineAudioClockFollowsTheMixer) {
    engine_.Step(90);
    EXPECT_EQ(audio_->FramesMixed(), 90 * 800);
    EXPECT_DOUBLE_EQ(engine_->Time().AudioTime(), audio_->Now());
    // 90 game frames give 72000 audio frames, or 1.5 s. Advancing the device directly adds 0.25 s,
    // and the engine clock shows it without another game frame.
    audio_->Advance(0.25);
    EXPECT_DOUBLE_EQ(engine_->Time().AudioTime(), 1.75);
}

TEST_F(AudioFixture, TimeReportsThePositionInTheClipAndSeeks) {
    auto& source = MakeSource(Tone(1.0f));
    source.Play();
    StepToAudio(0.25);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-6);
    // Seeking at clock time 0.25 to 0.75 in the clip leaves 0.25 s to play, so the sound ends at
    // clock time 0.5 although the clip is 1 s long.
    source.SetTime(0.75f);
    StepToAudio(0.5);
    ASSERT_TRUE(source.EndedAt().has_value());
    EXPECT_DOUBLE_EQ(*source.EndedAt(), 0.5);
}

}  // namespace
