#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace engine {

/// RIFF/WAVE: PCM 8, 16, 24 or 32-bit, IEEE float 32 or 64-bit, plain or extensible header,
/// any channel count. nullopt on bad or truncated data.
std::optional<AudioClipData> DecodeWav(std::span<const uint8_t> bytes);
/// Ogg Vorbis. nullopt on bad data.
std::optional<AudioClipData> DecodeOgg(std::span<const uint8_t> bytes);
/// 16-bit PCM WAV bytes of the clip (samples clamped to [-1, 1]); for tests and tools.
std::vector<uint8_t> EncodeWav16(const AudioClipData& clip);

}  // namespace engine
