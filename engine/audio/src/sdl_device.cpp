/*
 * Opens an SDL output that pulls stereo float blocks from a Mixer on SDL's audio thread. Open
 * yields a paused device or a reason for failure, Start attaches the mixer and lets the callback
 * run, and the destructor closes it. The mixer must outlive the device, which holds just a pointer
 * to it.
 */
#include "engine/audio/src/sdl_device.h"

#include <cstring>

namespace engine::audio_detail {

std::unique_ptr<SdlDevice> SdlDevice::Open(int sampleRate, int bufferFrames, bool acceptSilent, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("SDL audio did not start: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // These two drivers open successfully without reaching a speaker, so the name is what gives
    // them away.
    const bool silent = driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0);
    if (driver == nullptr || (silent && !acceptSilent)) {
        why = std::string("SDL audio driver '") + (driver != nullptr ? driver : "none") + "' has no sound card";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlDevice> device(new SdlDevice());
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // SDL converts format and channel count for us; only the rate may differ from what we asked.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->id_ == 0) {
        why = std::string("SDL audio device did not open: ") + SDL_GetError();
        // The destructor skips its cleanup while id_ is 0, so the subsystem's start is balanced
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->sampleRate_ = have.freq;
    return device;
}

SdlDevice::~SdlDevice() {
    if (id_ != 0) {
        // Closing waits for a running callback, so the mixer is not used after this.
        SDL_CloseAudioDevice(id_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlDevice::Start(Mixer& mixer) {
    // The lock keeps the callback from running while the pointer changes.
    SDL_LockAudioDevice(id_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(id_);
    SDL_PauseAudioDevice(id_, 0);
}

void SdlDevice::Callback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<SdlDevice*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    // A stereo float frame is 8 bytes, so 4096 bytes are 512 frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (self->mixer_ == nullptr) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    self->mixer_->Render(out, frames);
}

}  // namespace engine::audio_detail
