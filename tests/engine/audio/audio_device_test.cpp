#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/engine.h"
#include "tests/engine/audio/audio_fixture.h"

namespace {

using lumeko::testing::AudioFixture;
using lumeko::testing::TestEngine;

/// SDL's dummy driver runs our callback on its own thread in real time, so this is the device
/// path: commands cross to the mixing thread while it mixes, and clips must outlive its reads.
class AudioDeviceThreadTest : public ::testing::Test {
protected:
    AudioDeviceThreadTest() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::AudioSettings settings;
        settings.backend = engine::AudioBackend::Sdl;
        settings.acceptSilentDriver = true;
        audio_ = &engine::AudioSystem::Install(*engine_, settings);
        ::unsetenv("SDL_AUDIODRIVER");
    }

    /// Steps frames (and lets the device thread run) until `done` holds or 10 s of wall time pass.
    template <class Done>
    bool WaitFor(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            engine_.Step();
        }
        return true;
    }

    TestEngine engine_;
    engine::AudioSystem* audio_ = nullptr;
};

TEST_F(AudioDeviceThreadTest, TheCallbackDrivesTheClockAndStartsOnTheScheduledFrame) {
    if (audio_->Backend() != engine::AudioBackend::Sdl) GTEST_SKIP() << "SDL has no dummy driver here";
    const int rate = audio_->SampleRate();
    auto& source = engine_->CreateObject("s").AddComponent<engine::AudioSource>();
    source.SetClip(AudioFixture::Tone(0.05f, 0.5f, rate));
    const double at = audio_->Now() + 0.1;
    source.PlayScheduled(at);
    ASSERT_TRUE(WaitFor([&] { return !source.IsPlaying(); }));
    ASSERT_TRUE(source.StartedAt().has_value());
    EXPECT_EQ(std::llround(*source.StartedAt() * rate), std::llround(at * rate));
    EXPECT_EQ(std::llround((*source.EndedAt() - *source.StartedAt()) * rate), std::llround(0.05 * rate));
    engine_.Step();  // the end may have been mixed after the last frame's clock update
    EXPECT_GE(engine_->Time().AudioTime(), at + 0.05) << "the engine's audio clock follows the device";
    EXPECT_LE(engine_->Time().AudioTime(), audio_->Now());
}

TEST_F(AudioDeviceThreadTest, SourcesComeAndGoWhileTheDeviceMixes) {
    if (audio_->Backend() != engine::AudioBackend::Sdl) GTEST_SKIP() << "SDL has no dummy driver here";
    for (int round = 0; round < 40; ++round) {
        std::vector<engine::Object*> objects;
        for (int i = 0; i < 8; ++i) {
            auto& object = engine_->CreateObject("s");
            auto& source = object.AddComponent<engine::AudioSource>();
            source.SetClip(AudioFixture::Tone(0.2f, 0.1f, audio_->SampleRate()));
            source.SetLoop(i % 2 == 0);
            source.PlayDelayed(0.001f * i);
            if (i % 3 == 0) source.SetClip(AudioFixture::Tone(0.1f, 0.1f, audio_->SampleRate()));  // drops the old clip
            source.Play();
            source.SetVolume(0.5f);
            objects.push_back(&object);
        }
        engine_.Step();
        for (auto* object : objects) engine_->Destroy(object);
        engine_.Step();
    }
    ASSERT_TRUE(WaitFor([&] { return audio_->VoicesInUse() == 0; }));
    const int64_t before = audio_->FramesMixed();
    EXPECT_TRUE(WaitFor([&] { return audio_->FramesMixed() > before; })) << "the device thread keeps mixing";
}

}  // namespace
