#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine on the null audio device at 48 kHz (one 1/60 s frame is 800 audio frames)
/// with a sound table built from constant-level tones, so the captured output shows what sounds.
class SoundFixture : public ::testing::Test {
public:
    static constexpr int kRate = 48000;
    using ESoundType = Norvu::Module::Sound::ESoundType;
    using SoundManager = Norvu::Module::Sound::SoundManager;
    using SoundSource = Norvu::Module::Sound::SoundSource;

    SoundFixture() {
        engine::AudioSettings settings;
        settings.backend = engine::AudioBackend::Null;
        settings.sampleRate = kRate;
        settings.captureOutput = true;
        audio_ = &engine::AudioSystem::Install(*engine_, settings);
    }

    static std::shared_ptr<const engine::AudioClipData> Tone(const std::string& name, float seconds,
                                                             float level = 0.5f) {
        auto clip = std::make_shared<engine::AudioClipData>();
        clip->sampleRate = kRate;
        clip->name = "sound/test/" + name;
        clip->samples.assign(static_cast<size_t>(std::lround(seconds * kRate)), level);
        return clip;
    }

protected:
    /// Adds a row with one tone clip of `seconds` (none when 0) at full volume.
    SoundSource& AddRow(const std::string& key, ESoundType type, float seconds, float level = 0.5f) {
        auto row = std::make_shared<SoundSource>();
        row->key = key;
        row->type = type;
        row->fileName = key;
        row->volume = 1;
        row->overlap = -1;
        if (seconds > 0) row->clips.push_back(Tone(key, seconds, level));
        table_->Add(row);
        return *row;
    }

    SoundManager& Install() {
        SoundManager& manager = SoundManager::Instance();
        manager.InitSoundSourceData(table_);
        return manager;
    }

    Norvu::Module::Sound::Extension& Facade() { return SoundManager::Instance().GetExtension(); }

    /// Steps whole frames until the audio clock reads at least `seconds`.
    void StepToAudio(double seconds) {
        while (audio_->Now() < seconds - 1e-9) engine_.Step();
    }
    float LeftAt(double seconds) const {
        return audio_->CapturedOutput()[static_cast<size_t>(std::lround(seconds * kRate)) * 2];
    }
    int LiveCount(ESoundType type) const {
        engine::Object* root = SoundManager::Instance().Root(type);
        return root == nullptr ? -1 : root->ChildCount();
    }
    static engine::AudioSource* SourceOf(const Norvu::Module::Sound::SourceObject* sound) {
        return sound == nullptr ? nullptr : sound->Owner().GetComponent<engine::AudioSource>();
    }

    TestEngine engine_;
    engine::AudioSystem* audio_ = nullptr;
    std::shared_ptr<Norvu::Module::Sound::SoundSourceData> table_ =
        std::make_shared<Norvu::Module::Sound::SoundSourceData>();
};

}  // namespace lumeko::testing
