#pragma once

#include <memory>
#include <optional>

#include "engine/assets/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

/// One playing sound on its object: clip, loop, volume, mute, pause and a start scheduled on
/// the audio clock. Needs the AudioSystem service; without it every call is silent (logged once).
/// Destroying the component (or its object) stops the sound.
class AudioSource final : public Component {
public:
    /// Changing the clip stops the current sound.
    void SetClip(std::shared_ptr<const AudioClipData> clip);
    const std::shared_ptr<const AudioClipData>& Clip() const { return clip_; }
    /// Applies to a sound already playing as well.
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    /// 0..1 (clamped); live: a playing sound changes at once.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    /// A muted sound plays on silently and ends as it would have.
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    /// Starts the clip from its beginning now.
    void Play() { PlayDelayed(0); }
    /// Starts the clip `seconds` of audio clock after now (negative counts as 0).
    void PlayDelayed(float seconds);
    /// Starts the clip when the audio clock reads `audioTime`; a time already past starts at once.
    void PlayScheduled(double audioTime);
    void Stop();
    /// Holds the sound where it is; a start still pending keeps the delay it had left.
    void Pause();
    void UnPause();

    /// True from a play call until the clip ends or is stopped, including while a scheduled
    /// start is pending; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip.
    float Time() const;
    /// Moves the play position (seconds into the clip, clamped to it).
    void SetTime(float seconds);
    /// Audio-clock seconds at which the current play started / ended; none until it has.
    std::optional<double> StartedAt() const;
    std::optional<double> EndedAt() const;

    std::unique_ptr<Component> CloneFor(Object& newOwner) const override;

protected:
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    float Gain() const;

    std::shared_ptr<const AudioClipData> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    int slot_ = -1;
};

}  // namespace engine
