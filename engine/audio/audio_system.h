#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace engine {

class Engine;
class AudioSource;

namespace audio_detail {
class Mixer;
class SdlDevice;
struct MixCommand;
enum class VoiceState : uint8_t;
}  // namespace audio_detail

/// Where mixed sound goes.
enum class AudioBackend {
    Auto,  ///< the SDL device when a real one opens, else the null device (logged)
    Sdl,   ///< the SDL device; falls back to the null device (logged) when it cannot open
    Null,  ///< no device: the engine's frames (or Advance) drive the audio clock
};

struct AudioSettings {
    AudioBackend backend = AudioBackend::Auto;
    int sampleRate = 48000;    ///< output frames per second (the SDL device may change it)
    int bufferFrames = 512;    ///< SDL callback size
    bool captureOutput = false;   ///< null device: keep every mixed frame (tests)
    bool nullFollowsFrames = true;  ///< null device: mix each frame's unscaled delta at its end
    bool acceptSilentDriver = false;  ///< keep SDL's dummy driver (tests of the device thread)
};

/// The audio service: one mixer, a device, the audio clock and the listener volume.
/// Install once per engine; sources find it with Engine::FindService<AudioSystem>().
class AudioSystem {
public:
    /// Creates the service on `engine` and hooks its end-of-frame work (mix on the null device,
    /// audio clock, reclaiming voices). The engine's audio clock is driven by the mixer from then on.
    static AudioSystem& Install(Engine& engine, AudioSettings settings = {});

    AudioSystem(Engine& engine, AudioSettings settings);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The backend in use (Sdl or Null, never Auto).
    AudioBackend Backend() const { return backend_; }
    int SampleRate() const;
    /// Seconds of audio mixed so far: the clock starts are scheduled on.
    double Now() const;
    int64_t FramesMixed() const;

    /// Gain over every source, 0..1 (clamped).
    void SetListenerVolume(float volume);
    float ListenerVolume() const;

    /// Null device: mixes `seconds` of audio now and moves the audio clock. Ignored on SDL.
    void Advance(double seconds);
    /// Null device with captureOutput: every mixed stereo frame (interleaved), in order.
    const std::vector<float>& CapturedOutput() const { return captured_; }
    void ClearCapture() { captured_.clear(); }
    /// Voices held by sources (playing, paused, scheduled or waiting to be reclaimed).
    int VoicesInUse() const;

    /// End-of-frame work; Install registers it at FramePhase::FrameEnd.
    void EndFrame(float unscaledDelta);

private:
    friend class AudioSource;

    struct Slot {
        bool inUse = false;
        bool releasing = false;
        uint32_t sentSequence = 0;
        std::shared_ptr<const AudioClipData> clip;  // kept alive while the mixer may read it
        audio_detail::VoiceState intended{};
        double intendedPosition = 0;
    };

    // The AudioSource side; slots are indices into the mixer's voices.
    int AcquireSlot();
    void ReleaseSlot(int slot);
    void Start(int slot, std::shared_ptr<const AudioClipData> clip, double startTime, double position, float gain,
               bool loop);
    void Stop(int slot);
    void Pause(int slot);
    void Resume(int slot);
    void SetGain(int slot, float gain);
    void SetLoop(int slot, bool loop);
    void Seek(int slot, double positionSeconds);
    audio_detail::VoiceState State(int slot) const;
    double PositionSeconds(int slot) const;
    std::optional<double> StartedAt(int slot) const;
    std::optional<double> EndedAt(int slot) const;

    void Push(audio_detail::MixCommand& command, audio_detail::VoiceState intended);
    void Retire(int slot, std::shared_ptr<const AudioClipData> clip);
    void MixNull(int64_t frames);
    void Reclaim();

    Engine& engine_;
    AudioSettings settings_;
    AudioBackend backend_ = AudioBackend::Null;
    std::unique_ptr<audio_detail::Mixer> mixer_;
    std::unique_ptr<audio_detail::SdlDevice> device_;
    std::vector<Slot> slots_;
    struct Retired {
        int slot;
        uint32_t untilSequence;  // dropped once the mixer has applied this command of the slot
        std::shared_ptr<const AudioClipData> clip;
    };
    std::vector<Retired> retired_;
    std::vector<float> captured_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;  // fractional frames of the null device carried between frames
    float listenerVolume_ = 1;
    bool queueFullLogged_ = false;
};

}  // namespace engine
