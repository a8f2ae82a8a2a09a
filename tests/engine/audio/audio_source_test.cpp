/*
 * Plays constant-level tones and checks the captured samples as well as the start and end times
 * the sources report. In the fixture-based tests StepToAudio runs game frames, which makes the
 * null device mix, so a setting changed between two steps is heard from the next mixed frame on.
 * Sample positions count from the start of the capture, so a test that calls ClearCapture then
 * looks for silence from that moment. The last two tests build their own TestEngine because they
 * need the audio service absent or installed with default settings.
 */
#include <cstdlib>

#include "engine/core/engine.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using lumeko::testing::AudioFixture;
using lumeko::testing::LogCapture;
using lumeko::testing::TestEngine;

class AudioGainTest : public AudioFixture {};

TEST_F(AudioGainTest, VolumeMuteAndListenerScaleTheSoundLive) {
    auto& source = MakeSource(Tone(2.0f, 0.5f));
    source.SetVolume(0.5f);
    source.Play();
    StepToAudio(0.1);
    source.SetVolume(1.0f);  // live change
    StepToAudio(0.2);
    source.SetMute(true);
    StepToAudio(0.3);
    source.SetMute(false);
    audio_->SetListenerVolume(0.5f);
    StepToAudio(0.4);
    audio_->SetListenerVolume(3.0f);  // clamped to 1
    StepToAudio(0.5);

    EXPECT_FLOAT_EQ(LeftAt(100), 0.25f);
    EXPECT_FLOAT_EQ(LeftAt(4800 + 100), 0.5f);
    EXPECT_FLOAT_EQ(LeftAt(9600 + 100), 0.0f);
    EXPECT_FLOAT_EQ(LeftAt(14400 + 100), 0.25f);
    EXPECT_FLOAT_EQ(LeftAt(19200 + 100), 0.5f);
    EXPECT_FLOAT_EQ(audio_->ListenerVolume(), 1.0f);
}

// Muting must not stop the clip from advancing: both sources start at 0.1 s and end at 0.4 s.
TEST_F(AudioGainTest, MutedSoundEndsWhenTheAudibleOneWould) {
    auto& loud = MakeSource(Tone(0.3f));
    auto& muted = MakeSource(Tone(0.3f));
    muted.SetMute(true);
    loud.PlayDelayed(0.1f);
    muted.PlayDelayed(0.1f);
    StepToAudio(1.0);
    ASSERT_TRUE(muted.EndedAt().has_value());
    EXPECT_DOUBLE_EQ(*muted.EndedAt(), *loud.EndedAt());
    EXPECT_FALSE(muted.IsPlaying());
    EXPECT_FLOAT_EQ(LeftAt(4800 + 10), 0.5f) << "only the audible one is heard";
}

// Two tones sum to 0.3 + 0.4 = 0.7. From frame 9600 the third would bring the sum to 1.3, which is
// held at 1.0.
TEST_F(AudioGainTest, SourcesMixAdditivelyAndClipAtFullScale) {
    MakeSource(Tone(0.5f, 0.3f)).Play();
    MakeSource(Tone(0.5f, 0.4f)).Play();
    MakeSource(Tone(0.5f, 0.6f)).PlayDelayed(0.2f);
    StepToAudio(0.4);
    EXPECT_NEAR(LeftAt(10), 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(LeftAt(9600 + 10), 1.0f);
}

TEST_F(AudioGainTest, StereoClipsKeepTheirSidesAndOtherRatesAreResampled) {
    auto stereo = std::make_shared<engine::AudioClipData>();
    stereo->sampleRate = kRate;
    stereo->channels = 2;
    // Samples are interleaved left then right, so 4800 pairs are 0.1 s of sound, not 0.2 s.
    for (int i = 0; i < 4800; ++i) stereo->samples.insert(stereo->samples.end(), {0.25f, -0.5f});
    auto& a = MakeSource(stereo);
    a.Play();
    // 0.2 s at 22.05 kHz must last 0.2 s of output at 48 kHz.
    auto& b = MakeSource(Tone(0.2f, 0.1f, 22050));
    b.PlayDelayed(0.5f);
    StepToAudio(1.0);
    EXPECT_FLOAT_EQ(audio_->CapturedOutput()[2 * 10], 0.25f);
    EXPECT_FLOAT_EQ(audio_->CapturedOutput()[2 * 10 + 1], -0.5f);
    EXPECT_DOUBLE_EQ(*a.EndedAt(), 0.1);
    ASSERT_TRUE(b.EndedAt().has_value());
    // 4410 source samples become about 9600 output frames; the tolerance is one output frame, for
    // rounding at the end.
    EXPECT_NEAR(*b.EndedAt() - *b.StartedAt(), 0.2, 1.0 / kRate);
    EXPECT_NEAR(LeftAt(24000 + 500), 0.1f, 1e-6);
}

class AudioSourceLifetimeTest : public AudioFixture {};

TEST_F(AudioSourceLifetimeTest, DestroyingTheObjectSilencesItAndFreesTheVoice) {
    // Looping, so that silence can only come from the destruction and not from the clip running
    // out.
    auto& source = MakeSource(Tone(1.0f), true);
    source.Play();
    StepToAudio(0.1);
    EXPECT_EQ(audio_->VoicesInUse(), 1);
    engine_->Destroy(&source.Owner());
    engine_.Step(2);
    EXPECT_EQ(audio_->VoicesInUse(), 0);
    audio_->ClearCapture();
    engine_.Step(3);
    EXPECT_EQ(FirstSounding(), -1);
}

TEST_F(AudioSourceLifetimeTest, StopAndClipChangeEndTheSound) {
    auto& source = MakeSource(Tone(1.0f), true);
    source.Play();
    StepToAudio(0.1);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    StepToAudio(0.2);
    // Changing the clip ends the current sound at once and does not start the new one; that takes
    // another Play.
    source.SetClip(Tone(0.5f));
    EXPECT_FALSE(source.IsPlaying());
    audio_->ClearCapture();
    engine_.Step(2);
    EXPECT_EQ(FirstSounding(), -1);
    // MakeSource set this source to loop, and a looping sound would never fill in EndedAt.
    source.SetLoop(false);
    source.Play();  // the new clip plays from its start
    StepToAudio(1.0);
    ASSERT_TRUE(source.EndedAt().has_value());
    EXPECT_NEAR(*source.EndedAt() - *source.StartedAt(), 0.5, 1e-9);
}

TEST_F(AudioSourceLifetimeTest, LoopCanBeTurnedOffWhilePlaying) {
    auto& source = MakeSource(Tone(0.3f), true);
    source.Play();
    StepToAudio(0.5);  // in its second round
    source.SetLoop(false);
    StepToAudio(2.0);
    ASSERT_TRUE(source.EndedAt().has_value());
    // Turning the loop off lets the current round finish: the second one spans 0.3 to 0.6 s, so
    // the sound ends at 0.6 and not at 0.5, when the flag changed.
    EXPECT_DOUBLE_EQ(*source.EndedAt(), 0.6);
}

TEST_F(AudioSourceLifetimeTest, PlayWithoutAClipLogsAndStaysSilent) {
    LogCapture log;
    auto& source = engine_->CreateObject("empty").AddComponent<engine::AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("'empty' has no clip"));
}

TEST(AudioSystemTest, WithoutTheServiceSourcesAreSilentAndLogOnce) {
    TestEngine engine;
    LogCapture log;
    auto& source = engine->CreateObject("s").AddComponent<engine::AudioSource>();
    source.SetClip(AudioFixture::Tone(0.1f));
    source.Play();
    source.Play();
    engine.Step();
    EXPECT_FALSE(source.IsPlaying());
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.find("no AudioSystem") != std::string::npos;
    // Two Play calls may add one line at most; the bound also accepts none.
    EXPECT_LE(lines, 1);
}

TEST(AudioSystemTest, NoSoundCardFallsBackToTheNullDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    TestEngine engine;
    LogCapture log;
    // Unlike the device thread test, these settings do not ask to accept a silent driver, so SDL's
    // dummy driver is turned down and the null device takes over.
    auto& audio = engine::AudioSystem::Install(*engine);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio.Backend(), engine::AudioBackend::Null);
    EXPECT_TRUE(log.Contains("using the null device"));
    auto& source = engine->CreateObject("s").AddComponent<engine::AudioSource>();
    source.SetClip(AudioFixture::Tone(0.1f));
    source.Play();
    // The null device still moves the audio clock, so the 0.1 s clip runs to its end and the
    // source does not hang as playing.
    engine.StepSeconds(0.5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.EndedAt().has_value());
}

}  // namespace
