/*
 * Turns WAV and Ogg Vorbis bytes held in memory into interleaved float clips, and writes clips
 * back as 16-bit PCM WAV. The WAV reader walks the RIFF chunks, checks the format against what the
 * sample converter handles, and only then converts sample by sample. Ogg data goes through
 * stb_vorbis, pulled in blocks until the stream ends. Failures come back as nullopt with no reason
 * given, and no state is kept between calls.
 */
#include "engine/assets/audio_codec.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <stb/stb_vorbis.h>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian. Building them from single bytes works at odd addresses and on any
// host byte order: 44 AC becomes 0xAC44, 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads bits / 8 bytes at p and trusts DecodeWav to have checked the pair: float that is not
// 32-bit is taken as 64-bit, and the default PCM case as 32-bit.
float Sample(const uint8_t* p, uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            uint32_t u = U32(p);
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        }
        uint64_t u = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8: return (p[0] - 128) / 128.0f;  // 8-bit WAV is unsigned
        // Dividing by 32768 maps -32768 to exactly -1, while 32767 gives about 0.99997.
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            auto u = static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Shifting up and back copies bit 23 into the top byte: FF FF FF becomes 0xFFFFFF00,
            // then -1.
            return (static_cast<int32_t>(u << 8) >> 8) / 8388608.0f;  // sign from bit 23
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

// A float file may hold NaN, which std::clamp lets through and the mixer would spread; it is silence.
float Clamped(float sample) { return std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f); }

}  // namespace

std::optional<AudioClipData> DecodeWav(std::span<const uint8_t> bytes) {
    const uint8_t* d = bytes.data();
    size_t size = bytes.size();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return std::nullopt;

    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t pos = 12;
    // Needs a whole 8-byte chunk header, which also keeps `available` from wrapping below zero.
    while (pos + 8 <= size) {
        const uint8_t* chunk = d + pos;
        size_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) return std::nullopt;
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) return std::nullopt;
                format = U16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = d + body;
            // Writers that stream sometimes leave the size unset or too large: take what is there.
            dataSize = std::min(chunkSize, available);
            // The walk ends here, so a "fmt " chunk placed after the data is not seen and the file
            // is refused.
            break;
        }
        if (chunkSize > available) return std::nullopt;
        // A 5-byte chunk with its body at 44 puts the next header at 50.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    if (!haveFormat || !data || channels == 0 || rate == 0 || rate > 1'000'000) return std::nullopt;

    bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!pcm && !flt) return std::nullopt;
    size_t bytesPerSample = bits / 8u;
    // Samples are read tightly packed, so the block must be exactly one frame: 4 for 16-bit
    // stereo. Passing also proves blockAlign is not zero before the division below.
    if (blockAlign != bytesPerSample * channels) return std::nullopt;

    AudioClipData clip;
    clip.sampleRate = static_cast<int>(rate);
    clip.channels = channels;
    // Drops a trailing partial frame: 10 bytes of 16-bit stereo give 2 frames.
    size_t frames = dataSize / blockAlign;
    clip.samples.resize(frames * channels);
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = Clamped(Sample(data + i * bytesPerSample, format, bits));
    return clip;
}

std::optional<AudioClipData> DecodeOgg(std::span<const uint8_t> bytes) {
    // stb_vorbis takes the length as an int.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels <= 0 || info.sample_rate == 0) {
        stb_vorbis_close(v);
        return std::nullopt;
    }
    AudioClipData clip;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    std::vector<float> buffer(4096u * info.channels);
    while (true) {
        // Takes the buffer size in floats but returns frames per channel, hence the multiplication
        // when appending.
        int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, buffer.data(),
                                                              static_cast<int>(buffer.size()));
        if (frames <= 0) break;
        clip.samples.insert(clip.samples.end(), buffer.begin(), buffer.begin() + frames * info.channels);
    }
    stb_vorbis_close(v);
    if (clip.samples.empty()) return std::nullopt;
    return clip;
}

std::vector<uint8_t> EncodeWav16(const AudioClipData& clip) {
    std::vector<uint8_t> out;
    auto put16 = [&](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    int channels = std::max(1, clip.channels);
    auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after the first 8 bytes: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header. 100 samples give 236.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(kFormatPcm);
    put16(static_cast<uint32_t>(channels));
    put32(static_cast<uint32_t>(clip.sampleRate));
    put32(static_cast<uint32_t>(clip.sampleRate * channels * 2));
    put16(static_cast<uint32_t>(channels * 2));
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (float s : clip.samples) {
        // Scaling by 32767 keeps 1.0 within int16_t; -1.0 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    return out;
}

}  // namespace engine
