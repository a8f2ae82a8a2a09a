/*
 * Changes mute, pause and volume per channel and keeps the conditions that decide whether a new
 * sound is audible. Mute and the channel volumes are stored, and PlayOn reads them for later
 * sounds; pausing and ChangeVolume touch only the sounds live at the time of the call. The
 * conditions are asked by PlayClip at each start.
 */
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "framework/sound/sound_manager.h"

namespace Norvu::Module::Sound {
namespace {

constexpr ESoundType kChannels[] = {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI};

}  // namespace

// Returns a reference because SetDefaultVolume writes through it. A value outside the enum falls
// through to the UI volume.
float& SoundManager::ChannelVolume(ESoundType type) {
    switch (type) {
        case ESoundType::Bgm: return BgmVolume;
        case ESoundType::Narration: return NarrationVolume;
        case ESoundType::Effect: return EffectVolume;
        case ESoundType::UI: break;
    }
    return UIVolume;
}

void SoundManager::SetMute(ESoundType type, bool mute) {
    // Stored for sounds started later; the loop below covers those already live.
    mute_[Index(type)] = mute;
    for (SourceObject* sound : LiveSounds(type))
        if (auto* source = sound->Owner().GetComponent<engine::AudioSource>()) source->SetMute(mute);
}

void SoundManager::MuteOnAll() {
    for (ESoundType type : kChannels) SetMute(type, true);
}

void SoundManager::MuteOffAll() {
    for (ESoundType type : kChannels) SetMute(type, false);
}

void SoundManager::SetPaused(ESoundType type, bool paused) {
    for (SourceObject* sound : LiveSounds(type)) {
        // OnFrame relies on this state to leave paused sounds alone. Nothing is stored for the
        // channel, so a sound started after the pause plays normally.
        sound->sourceData.eState = paused ? EAudioState::Pause : EAudioState::Playing;
        auto* source = sound->Owner().GetComponent<engine::AudioSource>();
        if (source == nullptr) continue;
        if (paused) {
            source->Pause();
        } else {
            source->UnPause();
        }
    }
}

void SoundManager::PauseAll() {
    for (ESoundType type : kChannels) SetPaused(type, true);
}

void SoundManager::ResumeAll() {
    for (ESoundType type : kChannels) SetPaused(type, false);
}

// Affects later plays only, and an empty optional keeps the channel's value.
void SoundManager::SetDefaultVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                    std::optional<float> ui) {
    // Must stay in enum order, as it is read through Index(type).
    const std::optional<float> values[] = {bgm, narr, effect, ui};
    for (ESoundType type : kChannels)
        if (values[Index(type)]) ChannelVolume(type) = *values[Index(type)];
}

void SoundManager::ChangeVolume(std::optional<float> bgm, std::optional<float> narr, std::optional<float> effect,
                                std::optional<float> ui) {
    const std::optional<float> values[] = {bgm, narr, effect, ui};
    for (ESoundType type : kChannels) {
        if (!values[Index(type)]) continue;
        for (SourceObject* sound : LiveSounds(type))
            if (auto* source = sound->Owner().GetComponent<engine::AudioSource>())
                source->SetVolume(*values[Index(type)]);
    }
}

SoundManager::ConditionId SoundManager::AddPlayCustomCondition(std::function<bool()> condition) {
    // The counter only goes up, so the id of a removed condition is not handed out again.
    const ConditionId id = nextConditionId_++;
    playableConditionFunc_.emplace_back(id, std::move(condition));
    return id;
}

void SoundManager::RemovePlayCustomCondition(ConditionId id) {
    std::erase_if(playableConditionFunc_, [id](const auto& entry) { return entry.first == id; });
}

// All conditions must hold; empty functions are skipped, and with none registered the answer is
// true.
bool SoundManager::CanPlayCustomCondition() const {
    for (const auto& [id, condition] : playableConditionFunc_)
        if (condition && !condition()) return false;
    return true;
}

}  // namespace Norvu::Module::Sound
