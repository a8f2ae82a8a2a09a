#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/assets/audio_clip.h"

namespace engine::audio_detail {

inline constexpr int kMaxVoices = 128;
inline constexpr int kCommandCapacity = 4096;

enum class VoiceState : uint8_t { Free, Scheduled, Playing, Paused, Ended };

struct MixCommand {
    enum class Type : uint8_t { Start, Stop, Pause, Resume, SetGain, SetLoop, Seek };
    Type type = Type::Stop;
    int slot = 0;
    uint32_t sequence = 0;
    const AudioClipData* clip = nullptr;
    int64_t startFrame = 0;
    double position = 0;  // clip frames
    float gain = 1;
    bool loop = false;
};

/// What the mixing side last published about a voice; read from any thread.
struct VoiceStatus {
    std::atomic<uint32_t> appliedSequence{0};
    std::atomic<VoiceState> state{VoiceState::Free};
    std::atomic<double> position{0};  // clip frames
    std::atomic<int64_t> startedAtFrame{-1};
    std::atomic<int64_t> endedAtFrame{-1};
};

/// Our mixer: voices that start on an exact output frame, stereo float output. The main thread
/// only pushes commands (a single-producer ring) and reads the published status; Render runs
/// on the device's thread and neither allocates nor locks.
class Mixer {
public:
    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}

    int SampleRate() const { return sampleRate_; }
    /// Output frames mixed so far: the audio clock.
    int64_t FramesRendered() const { return framesRendered_.load(std::memory_order_acquire); }

    /// Main thread. False when the ring is full (the command is dropped).
    bool Push(const MixCommand& command);
    void SetMasterGain(float gain) { masterGain_.store(gain, std::memory_order_relaxed); }
    float MasterGain() const { return masterGain_.load(std::memory_order_relaxed); }
    const VoiceStatus& Status(int slot) const { return status_[static_cast<size_t>(slot)]; }

    /// Device thread: mixes `frames` stereo frames into `out` (overwritten).
    void Render(float* out, int frames);

private:
    struct Voice {
        const AudioClipData* clip = nullptr;
        VoiceState state = VoiceState::Free;
        int64_t startFrame = 0;
        int64_t pausedRemaining = 0;  // frames left before a scheduled start when paused
        bool pausedBeforeStart = false;
        double position = 0;
        double step = 1;
        float gain = 1;
        bool loop = false;
    };

    void Apply(const MixCommand& command, int64_t blockStart);
    void MixVoice(Voice& voice, VoiceStatus& status, float* out, int frames, int64_t blockStart, float master);

    int sampleRate_;
    std::array<MixCommand, kCommandCapacity> ring_{};
    std::atomic<uint32_t> head_{0};  // written by the main thread
    std::atomic<uint32_t> tail_{0};  // written by the device thread
    std::array<Voice, kMaxVoices> voices_{};
    std::array<VoiceStatus, kMaxVoices> status_{};
    std::atomic<int64_t> framesRendered_{0};
    std::atomic<float> masterGain_{1};
};

}  // namespace engine::audio_detail
