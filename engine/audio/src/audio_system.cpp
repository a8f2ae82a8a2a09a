/*
 * Runs the main-thread side of audio: it turns source requests into numbered commands for the
 * mixer and reads back the status the mixer publishes. Each slot counts the commands it has sent,
 * and comparing that count with the mixer's applied number tells whether the published status is
 * current or the slot's intended values must stand in. The same comparison decides when clips and
 * slots may be let go. Rendering is driven by the SDL device's callback, or by EndFrame and
 * Advance on the null device.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/src/mixer.h"
#include "engine/audio/src/sdl_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

using audio_detail::MixCommand;
using audio_detail::VoiceState;

namespace {

// The signed difference keeps the order right when the counter wraps: applied 2 against sequence
// 4294967295 gives 3, so it counts as applied, while applied 5 against 6 gives -1. The two must
// stay less than 2^31 apart.
bool Applied(uint32_t applied, uint32_t sequence) { return static_cast<int32_t>(applied - sequence) >= 0; }

}  // namespace

AudioSystem& AudioSystem::Install(Engine& engine, AudioSettings settings) {
    AudioSystem& system = engine.SetService(std::make_unique<AudioSystem>(engine, settings));
    engine.AddSystem(FramePhase::FrameEnd, [](Engine& e) {
        // The service is looked up each frame instead of captured, so the hook does nothing once
        // the service is gone.
        if (auto* audio = e.FindService<AudioSystem>()) audio->EndFrame(e.Time().UnscaledDeltaTime());
    });
    return system;
}

AudioSystem::AudioSystem(Engine& engine, AudioSettings settings)
    : engine_(engine), settings_(settings), slots_(audio_detail::kMaxVoices) {
    if (settings_.sampleRate <= 0) settings_.sampleRate = 48000;
    if (settings_.bufferFrames <= 0) settings_.bufferFrames = 512;
    int rate = settings_.sampleRate;
    if (settings_.backend != AudioBackend::Null) {
        std::string why;
        device_ = audio_detail::SdlDevice::Open(settings_.sampleRate, settings_.bufferFrames, settings_.acceptSilentDriver, why);
        if (device_ != nullptr) {
            // The device may have settled on another rate. The mixer must be built with the real
            // one, because the clock and each voice's step are derived from it.
            rate = device_->SampleRate();
            backend_ = AudioBackend::Sdl;
        } else {
            LogWarning("audio: " + why + "; using the null device");
        }
    }
    mixer_ = std::make_unique<audio_detail::Mixer>(rate);
    scratch_.resize(2 * 1024);
    engine_.Time().SetAudioDrivenExternally(true);
    engine_.Time().SetAudioTime(0);
    // Comes last because the callback may enter Render on another thread from here on, so the
    // mixer has to exist already.
    if (device_ != nullptr) device_->Start(*mixer_);
}

AudioSystem::~AudioSystem() {
    // The callback must stop before the mixer and the clips it reads go away.
    device_.reset();
    engine_.Time().SetAudioDrivenExternally(false);
}

int AudioSystem::SampleRate() const { return mixer_->SampleRate(); }
int64_t AudioSystem::FramesMixed() const { return mixer_->FramesRendered(); }
double AudioSystem::Now() const { return static_cast<double>(mixer_->FramesRendered()) / mixer_->SampleRate(); }

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_->SetMasterGain(listenerVolume_);
}

float AudioSystem::ListenerVolume() const { return listenerVolume_; }

void AudioSystem::MixNull(int64_t frames) {
    // scratch_ holds interleaved stereo, so its 2048 floats make chunks of 1024 frames. Longer
    // requests are rendered as several blocks, and queued commands are applied at the start of the
    // first.
    const int64_t chunk = static_cast<int64_t>(scratch_.size() / 2);
    while (frames > 0) {
        const int n = static_cast<int>(std::min(frames, chunk));
        mixer_->Render(scratch_.data(), n);
        if (settings_.captureOutput) captured_.insert(captured_.end(), scratch_.begin(), scratch_.begin() + 2 * n);
        frames -= n;
    }
}

void AudioSystem::Advance(double seconds) {
    if (backend_ != AudioBackend::Null || seconds <= 0) return;
    MixNull(std::llround(seconds * mixer_->SampleRate()));
    engine_.Time().SetAudioTime(Now());
    Reclaim();
}

void AudioSystem::EndFrame(float unscaledDelta) {
    if (backend_ == AudioBackend::Null && settings_.nullFollowsFrames && unscaledDelta > 0) {
        // The fraction is carried so the clock does not fall behind the frames. At 48000 Hz a
        // delta of about 0.0101 s is 484.8 frames: 484 are mixed and 0.8 is kept, and the next
        // such delta makes 485.6, so 485 are mixed.
        pendingFrames_ += static_cast<double>(unscaledDelta) * mixer_->SampleRate();
        const double whole = std::floor(pendingFrames_);
        pendingFrames_ -= whole;
        MixNull(static_cast<int64_t>(whole));
    }
    // Done for both backends: on SDL the callback has moved the mixer on meanwhile, and this
    // copies its clock to the engine.
    engine_.Time().SetAudioTime(Now());
    Reclaim();
}

int AudioSystem::VoicesInUse() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.inUse; }));
}

void AudioSystem::Reclaim() {
    std::erase_if(retired_, [this](const Retired& r) {
        return Applied(mixer_->Status(r.slot).appliedSequence.load(std::memory_order_acquire), r.untilSequence);
    });
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.releasing) continue;
        // The mixer may still be reading the clip through a raw pointer, so the slot keeps its
        // reference and stays in use until the last command sent to it has been applied.
        if (!Applied(mixer_->Status(static_cast<int>(i)).appliedSequence.load(std::memory_order_acquire),
                     s.sentSequence))
            continue;
        s.clip.reset();
        s.releasing = false;
        s.inUse = false;
    }
}

int AudioSystem::AcquireSlot() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse) continue;
        slots_[i].inUse = true;
        // sentSequence is deliberately carried over from the previous holder, since the mixer's
        // applied number for this voice carries on too; resetting one alone would break the
        // comparison.
        slots_[i].intended = VoiceState::Free;
        return static_cast<int>(i);
    }
    LogWarning("audio: all " + std::to_string(audio_detail::kMaxVoices) + " voices are in use; the sound is skipped");
    return -1;
}

void AudioSystem::Push(MixCommand& command, VoiceState intended) {
    Slot& s = slots_[static_cast<size_t>(command.slot)];
    // Numbers run per slot. The new one is stored only after the ring accepts the command;
    // otherwise the slot would wait for a number the mixer had not been given.
    command.sequence = s.sentSequence + 1;
    if (!mixer_->Push(command)) {
        // A stalled device stops draining the queue; say so once, not per command.
        if (!queueFullLogged_) LogWarning("audio: the mixer's command queue is full; commands are dropped");
        queueFullLogged_ = true;
        return;
    }
    queueFullLogged_ = false;
    s.sentSequence = command.sequence;
    s.intended = intended;
}

void AudioSystem::Retire(int slot, std::shared_ptr<const AudioClipData> clip) {
    // Tags the old clip with the slot's latest sent number, which Reclaim waits for. In Start this
    // has to come after Push, so that the number read here already includes that push.
    if (clip != nullptr) retired_.push_back({slot, slots_[static_cast<size_t>(slot)].sentSequence, std::move(clip)});
}

void AudioSystem::ReleaseSlot(int slot) {
    if (slot < 0) return;
    Stop(slot);
    slots_[static_cast<size_t>(slot)].releasing = true;
}

void AudioSystem::Start(int slot, std::shared_ptr<const AudioClipData> clip, double startTime, double position,
                        float gain, bool loop) {
    Slot& s = slots_[static_cast<size_t>(slot)];
    MixCommand c;
    c.type = MixCommand::Type::Start;
    c.slot = slot;
    c.clip = clip.get();
    // Start times are in output frames, while positions are in the clip's own frames. With 48000
    // Hz output and a 44100 Hz clip, 0.5 s is start frame 24000 but position 22050.
    c.startFrame = std::llround(startTime * mixer_->SampleRate());
    c.position = clip != nullptr ? position * clip->sampleRate : 0;
    c.gain = gain;
    c.loop = loop;
    Push(c, VoiceState::Scheduled);
    s.intendedPosition = position;
    if (s.clip != clip) {
        Retire(slot, std::move(s.clip));
        s.clip = std::move(clip);
    }
}

void AudioSystem::Stop(int slot) {
    MixCommand c;
    c.type = MixCommand::Type::Stop;
    c.slot = slot;
    Push(c, VoiceState::Free);
    slots_[static_cast<size_t>(slot)].intendedPosition = 0;
}

void AudioSystem::Pause(int slot) {
    VoiceState now = State(slot);
    if (now != VoiceState::Scheduled && now != VoiceState::Playing) return;
    MixCommand c;
    c.type = MixCommand::Type::Pause;
    c.slot = slot;
    // Must be read before Push: afterwards the pause is unapplied, and PositionSeconds would
    // return the older intendedPosition instead of the mixer's value.
    slots_[static_cast<size_t>(slot)].intendedPosition = PositionSeconds(slot);
    Push(c, VoiceState::Paused);
}

void AudioSystem::Resume(int slot) {
    if (State(slot) != VoiceState::Paused) return;
    MixCommand c;
    c.type = MixCommand::Type::Resume;
    c.slot = slot;
    Push(c, VoiceState::Playing);
}

void AudioSystem::SetGain(int slot, float gain) {
    MixCommand c;
    c.type = MixCommand::Type::SetGain;
    c.slot = slot;
    c.gain = gain;
    // A gain change does not alter the state, so the current one is passed on as the intended one.
    Push(c, State(slot));
}

void AudioSystem::SetLoop(int slot, bool loop) {
    MixCommand c;
    c.type = MixCommand::Type::SetLoop;
    c.slot = slot;
    c.loop = loop;
    Push(c, State(slot));
}

void AudioSystem::Seek(int slot, double positionSeconds) {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    MixCommand c;
    c.type = MixCommand::Type::Seek;
    c.slot = slot;
    c.position = s.clip != nullptr ? positionSeconds * s.clip->sampleRate : 0;
    VoiceState state = State(slot);
    Push(c, state);
    slots_[static_cast<size_t>(slot)].intendedPosition = positionSeconds;
}

VoiceState AudioSystem::State(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    const auto& status = mixer_->Status(slot);
    // Until the latest command is applied, the published state describes an earlier moment, so a
    // sound just started would still read as Free. The acquire load pairs with the mixer's release
    // store, which makes the relaxed read below at least as new as that command.
    if (!Applied(status.appliedSequence.load(std::memory_order_acquire), s.sentSequence)) return s.intended;
    return status.state.load(std::memory_order_relaxed);
}

double AudioSystem::PositionSeconds(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.clip == nullptr || s.clip->sampleRate <= 0) return 0;
    const auto& status = mixer_->Status(slot);
    if (!Applied(status.appliedSequence.load(std::memory_order_acquire), s.sentSequence)) return s.intendedPosition;
    const double frames = s.clip->Frames();
    double position = status.position.load(std::memory_order_relaxed);
    // The mixer advances in steps that can overshoot, so a finished voice may stand slightly past
    // the last frame.
    if (frames > 0 && position > frames) position = frames;
    return position / s.clip->sampleRate;
}

std::optional<double> AudioSystem::StartedAt(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    const auto& status = mixer_->Status(slot);
    // While a command is pending the stamps may belong to the previous play, so none is reported.
    if (!Applied(status.appliedSequence.load(std::memory_order_acquire), s.sentSequence)) return std::nullopt;
    const int64_t frame = status.startedAtFrame.load(std::memory_order_relaxed);
    if (frame < 0) return std::nullopt;
    return static_cast<double>(frame) / mixer_->SampleRate();
}

std::optional<double> AudioSystem::EndedAt(int slot) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    const auto& status = mixer_->Status(slot);
    if (!Applied(status.appliedSequence.load(std::memory_order_acquire), s.sentSequence)) return std::nullopt;
    const int64_t frame = status.endedAtFrame.load(std::memory_order_relaxed);
    // -1 is the mark a start writes, meaning this play has not ended.
    if (frame < 0) return std::nullopt;
    return static_cast<double>(frame) / mixer_->SampleRate();
}

}  // namespace engine
