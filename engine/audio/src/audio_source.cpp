/*
 * Turns a component's clip, loop, volume and mute values into calls on one voice of the engine's
 * AudioSystem, kept as the index slot_. The voice is taken on the first play that succeeds and
 * held until OnDestroy, so later plays restart the same voice. Before that the setters just store
 * their values, and PlayScheduled hands the current ones over with the start. Queries read the
 * voice's state back and fall to false, zero or none when there is no slot or service.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/audio_system.h"
#include "engine/audio/src/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

using audio_detail::VoiceState;

AudioSystem* AudioSource::System() const {
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    // The flag is shared by all sources, and exchange lets a single call log. The const queries
    // look the service up directly, so polling them does not trigger the warning.
    if (system == nullptr) {
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true)) LogWarning("audio: no AudioSystem is installed; sounds are silent");
    }
    return system;
}

// Mute leaves volume_ alone, so unmuting brings the old level back: 0.8 becomes 0 while muted,
// then 0.8 again.
float AudioSource::Gain() const { return mute_ ? 0.0f : volume_; }

void AudioSource::SetClip(std::shared_ptr<const AudioClipData> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (slot_ >= 0)
        if (AudioSystem* system = System()) system->SetLoop(slot_, loop_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (slot_ >= 0)
        if (AudioSystem* system = System()) system->SetGain(slot_, Gain());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (slot_ >= 0)
        if (AudioSystem* system = System()) system->SetGain(slot_, Gain());
}

void AudioSource::PlayDelayed(float seconds) {
    AudioSystem* system = System();
    if (system == nullptr) return;
    PlayScheduled(system->Now() + std::max(0.0f, seconds));
}

void AudioSource::PlayScheduled(double audioTime) {
    AudioSystem* system = System();
    if (system == nullptr) return;
    if (clip_ == nullptr) {
        LogWarning("audio: '" + Owner().Name() + "' has no clip to play");
        return;
    }
    // Reusing the slot means a second play replaces the first; one source does not overlap with
    // itself.
    if (slot_ < 0) slot_ = system->AcquireSlot();
    // No voice was free. slot_ stays -1, so the next play call tries again.
    if (slot_ < 0) return;
    system->Start(slot_, clip_, audioTime, 0, Gain(), loop_);
}

void AudioSource::Stop() {
    if (slot_ < 0) return;
    if (AudioSystem* system = System()) system->Stop(slot_);
}

void AudioSource::Pause() {
    if (slot_ < 0) return;
    if (AudioSystem* system = System()) system->Pause(slot_);
}

void AudioSource::UnPause() {
    if (slot_ < 0) return;
    if (AudioSystem* system = System()) system->Resume(slot_);
}

bool AudioSource::IsPlaying() const {
    if (slot_ < 0) return false;
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    if (system == nullptr) return false;
    VoiceState state = system->State(slot_);
    return state == VoiceState::Scheduled || state == VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
    if (slot_ < 0) return false;
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    return system != nullptr && system->State(slot_) == VoiceState::Paused;
}

float AudioSource::Time() const {
    if (slot_ < 0) return 0;
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    return system != nullptr ? static_cast<float>(system->PositionSeconds(slot_)) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (slot_ < 0 || clip_ == nullptr) return;
    // On a 2 second clip, 5 becomes 2, which ends a sound that is playing without loop.
    if (AudioSystem* system = System())
        system->Seek(slot_, std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->LengthSeconds())));
}

std::optional<double> AudioSource::StartedAt() const {
    if (slot_ < 0) return std::nullopt;
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    return system != nullptr ? system->StartedAt(slot_) : std::nullopt;
}

std::optional<double> AudioSource::EndedAt() const {
    if (slot_ < 0) return std::nullopt;
    AudioSystem* system = GetEngine().FindService<AudioSystem>();
    return system != nullptr ? system->EndedAt(slot_) : std::nullopt;
}

std::unique_ptr<Component> AudioSource::CloneFor(Object&) const {
    // slot_ is not copied: the copy starts silent, takes its own voice when played and cannot
    // release this one's.
    auto copy = std::make_unique<AudioSource>();
    copy->clip_ = clip_;
    copy->loop_ = loop_;
    copy->volume_ = volume_;
    copy->mute_ = mute_;
    return copy;
}

void AudioSource::OnDestroy() {
    if (slot_ < 0) return;
    if (AudioSystem* system = GetEngine().FindService<AudioSystem>()) system->ReleaseSlot(slot_);
    slot_ = -1;
}

}  // namespace engine
