#pragma once

#include <string>
#include <vector>

namespace engine {

/// Decoded sound: interleaved float samples in [-1, 1].
struct AudioClipData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  ///< frames * channels, interleaved
    std::string name;            ///< the resource path it was loaded for

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float LengthSeconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.0f; }
};

/// What a clip is for; only chooses the kind of placeholder when the clip is not on disk.
enum class ClipKind {
    Effect,     ///< short chime (~0.3 s)
    Ui,         ///< short chime (~0.3 s), brighter
    Narration,  ///< soft voice-like tone (~2 s)
    Music,      ///< gentle loop (4 s) that joins seamlessly
};

}  // namespace engine
