#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/src/mixer.h"

namespace engine::audio_detail {

/// An SDL output device whose callback runs our mixer. Open fails (null) when SDL has no real
/// device: no driver, no card, or only the dummy and disk drivers that play to nowhere.
class SdlDevice {
public:
    /// `why` receives the reason on failure; `acceptSilent` keeps the dummy driver.
    static std::unique_ptr<SdlDevice> Open(int sampleRate, int bufferFrames, bool acceptSilent, std::string& why);
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    int SampleRate() const { return sampleRate_; }
    /// Attaches the mixer and starts the callback.
    void Start(Mixer& mixer);

private:
    SdlDevice() = default;
    static void Callback(void* user, Uint8* stream, int length);

    SDL_AudioDeviceID id_ = 0;
    int sampleRate_ = 0;
    Mixer* mixer_ = nullptr;
};

}  // namespace engine::audio_detail
