/*
 * Mixes voices into stereo blocks on the rendering thread, controlled through a lock-free command
 * ring. Push writes at head_, and Render drains the ring up to the head it saw, applies each
 * command to its voice, then adds the active voices into the output. Voices belong to the
 * rendering side alone; the other side sees them through the atomic status, where appliedSequence
 * is written last after a command. Commands take effect at block boundaries, while a start can
 * still fall on an exact frame inside a block.
 */
#include "engine/audio/src/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio_detail {

bool Mixer::Push(const MixCommand& command) {
    uint32_t head = head_.load(std::memory_order_relaxed);
    uint32_t tail = tail_.load(std::memory_order_acquire);
    // Both counters run freely and wrap, and the unsigned difference is the fill level: head 4100
    // and tail 4 give 4096, which is full. The capacity must divide 2^32, or the index would jump
    // at the wrap.
    if (head - tail >= static_cast<uint32_t>(kCommandCapacity)) return false;
    ring_[head % kCommandCapacity] = command;
    // The release store publishes the command written above; Render's acquire load of head_ then
    // sees it whole.
    head_.store(head + 1, std::memory_order_release);
    return true;
}

void Mixer::Apply(const MixCommand& c, int64_t blockStart) {
    Voice& v = voices_[static_cast<size_t>(c.slot)];
    VoiceStatus& s = status_[static_cast<size_t>(c.slot)];
    switch (c.type) {
        case MixCommand::Type::Start:
            v = Voice{};
            v.clip = c.clip;
            v.state = VoiceState::Scheduled;
            v.startFrame = c.startFrame;
            v.position = c.position;
            // Clip frames to move per output frame: a 44100 Hz clip on a 48000 Hz output advances
            // 0.91875 each time.
            v.step = c.clip != nullptr && c.clip->sampleRate > 0
                         ? static_cast<double>(c.clip->sampleRate) / sampleRate_
                         : 1.0;
            v.gain = c.gain;
            v.loop = c.loop;
            s.startedAtFrame.store(-1, std::memory_order_relaxed);
            s.endedAtFrame.store(-1, std::memory_order_relaxed);
            break;
        case MixCommand::Type::Stop:
            // Clears the clip pointer as well, so once this command is reported as applied the
            // voice no longer reads the clip.
            v = Voice{};
            break;
        case MixCommand::Type::Pause:
            if (v.state == VoiceState::Scheduled) {
                v.pausedBeforeStart = true;
                // Paused at block 600 with a start at 1000, 400 frames are left; resumed at block
                // 5000, the start moves to 5400.
                v.pausedRemaining = std::max<int64_t>(0, v.startFrame - blockStart);
                v.state = VoiceState::Paused;
            } else if (v.state == VoiceState::Playing) {
                v.pausedBeforeStart = false;
                v.state = VoiceState::Paused;
            }
            break;
        case MixCommand::Type::Resume:
            if (v.state == VoiceState::Paused) {
                // A start still pending keeps the delay it had left when it was paused.
                if (v.pausedBeforeStart) {
                    v.startFrame = blockStart + v.pausedRemaining;
                    v.state = VoiceState::Scheduled;
                } else {
                    v.state = VoiceState::Playing;
                }
            }
            break;
        case MixCommand::Type::SetGain: v.gain = c.gain; break;
        case MixCommand::Type::SetLoop: v.loop = c.loop; break;
        case MixCommand::Type::Seek: v.position = c.position; break;
    }
    s.state.store(v.state, std::memory_order_relaxed);
    s.position.store(v.position, std::memory_order_relaxed);
    // Stored last with release, so a reader who sees this number also sees the state, position and
    // stamps written before it.
    s.appliedSequence.store(c.sequence, std::memory_order_release);
}

void Mixer::MixVoice(Voice& v, VoiceStatus& s, float* out, int frames, int64_t blockStart, float master) {
    int first = 0;
    if (v.state == VoiceState::Scheduled) {
        if (v.startFrame >= blockStart + frames) return;
        // A block from 1024 with a start at 1100 leaves its first 76 frames untouched; a start
        // already past gives 0.
        first = static_cast<int>(std::max<int64_t>(0, v.startFrame - blockStart));
        v.state = VoiceState::Playing;
        s.startedAtFrame.store(blockStart + first, std::memory_order_relaxed);
    }
    if (v.state != VoiceState::Playing) return;

    const AudioClipData* clip = v.clip;
    const int clipFrames = clip != nullptr ? clip->Frames() : 0;
    // A missing or empty clip ends on the frame it would have started, and the loop below never
    // divides by zero frames.
    if (clipFrames <= 0) {
        v.state = VoiceState::Ended;
        s.endedAtFrame.store(blockStart + first, std::memory_order_relaxed);
        return;
    }
    const int channels = clip->channels;
    const float* samples = clip->samples.data();
    const float gain = v.gain * master;
    for (int i = first; i < frames; ++i) {
        if (v.position >= clipFrames) {
            if (!v.loop) {
                v.state = VoiceState::Ended;
                s.endedAtFrame.store(blockStart + i, std::memory_order_relaxed);
                return;
            }
            // fmod keeps the fraction and copes with any overshoot: position 100.4 in a 100-frame
            // clip goes on at 0.4, so the loop does not drift.
            v.position = std::fmod(v.position, static_cast<double>(clipFrames));
        }
        const int i0 = static_cast<int>(v.position);
        int i1 = i0 + 1;
        // The last frame has no successor: a loop blends into frame 0 to avoid a click, otherwise
        // the frame is blended with itself.
        if (i1 >= clipFrames) i1 = v.loop ? 0 : i0;
        const float frac = static_cast<float>(v.position - i0);
        const float* a = samples + static_cast<size_t>(i0) * channels;
        const float* b = samples + static_cast<size_t>(i1) * channels;
        // Linear interpolation: position 2.25 takes three quarters of frame 2 and one quarter of
        // frame 3. Mono feeds both sides, and channels past the second are not read.
        const float left = a[0] + (b[0] - a[0]) * frac;
        const float right = channels > 1 ? a[1] + (b[1] - a[1]) * frac : left;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        v.position += v.step;
    }
    // A clip that ends exactly on the block's last frame is over now, not one block later.
    if (!v.loop && v.position >= clipFrames) {
        v.state = VoiceState::Ended;
        s.endedAtFrame.store(blockStart + frames, std::memory_order_relaxed);
    }
}

void Mixer::Render(float* out, int frames) {
    const int64_t blockStart = framesRendered_.load(std::memory_order_relaxed);
    uint32_t tail = tail_.load(std::memory_order_relaxed);
    const uint32_t head = head_.load(std::memory_order_acquire);
    while (tail != head) {
        Apply(ring_[tail % kCommandCapacity], blockStart);
        ++tail;
    }
    tail_.store(tail, std::memory_order_release);

    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    const float master = masterGain_.load(std::memory_order_relaxed);
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = voices_[slot];
        // Paused voices are skipped, which is what holds their position.
        if (v.state != VoiceState::Scheduled && v.state != VoiceState::Playing) continue;
        VoiceStatus& s = status_[slot];
        MixVoice(v, s, out, frames, blockStart, master);
        s.state.store(v.state, std::memory_order_relaxed);
        s.position.store(v.position, std::memory_order_relaxed);
    }
    // Clamped after summing, since voices add up: 0.8 and 0.7 make 1.5, which is cut to 1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    framesRendered_.store(blockStart + frames, std::memory_order_release);
}

}  // namespace engine::audio_detail
