#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine with the null audio device at 48 kHz capturing what it mixes; one game
/// frame of 1/60 s is exactly 800 audio frames.
class AudioFixture : public ::testing::Test {
public:
    static constexpr int kRate = 48000;

    AudioFixture() {
        engine::AudioSettings settings;
        settings.backend = engine::AudioBackend::Null;
        settings.sampleRate = kRate;
        settings.captureOutput = true;
        audio_ = &engine::AudioSystem::Install(*engine_, settings);
    }

    /// A constant-level clip, so the captured output shows exactly when it sounds.
    static std::shared_ptr<const engine::AudioClipData> Tone(float seconds, float level = 0.5f, int rate = kRate,
                                                             int channels = 1) {
        auto clip = std::make_shared<engine::AudioClipData>();
        clip->sampleRate = rate;
        clip->channels = channels;
        clip->name = "tone";
        clip->samples.assign(static_cast<size_t>(std::lround(seconds * rate)) * channels, level);
        return clip;
    }

protected:
    engine::AudioSource& MakeSource(std::shared_ptr<const engine::AudioClipData> clip, bool loop = false) {
        auto& source = engine_->CreateObject("sound").AddComponent<engine::AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        return source;
    }

    /// Steps whole frames until the audio clock reads at least `seconds`.
    void StepToAudio(double seconds) {
        while (audio_->Now() < seconds - 1e-9) engine_.Step();
    }

    /// Left channel of the captured output at a stereo frame.
    float LeftAt(int64_t frame) const { return audio_->CapturedOutput()[static_cast<size_t>(frame) * 2]; }
    /// First captured frame whose left sample is not silent, or -1.
    int64_t FirstSounding() const {
        const auto& out = audio_->CapturedOutput();
        for (size_t i = 0; i < out.size(); i += 2)
            if (out[i] != 0.0f) return static_cast<int64_t>(i / 2);
        return -1;
    }

    TestEngine engine_;
    engine::AudioSystem* audio_ = nullptr;
};

}  // namespace lumeko::testing
