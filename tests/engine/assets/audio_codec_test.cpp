/*
 * Tests the WAV and Ogg decoders and the WAV writer against bytes whose meaning is known in
 * advance. WavBuilder lays out a file from a few fields, and each test changes the fields it is
 * about and passes Bytes() to engine::DecodeWav. Decoded samples are floats from -1 to 1, with
 * channels interleaved, and the expected values follow from dividing by the full scale of the
 * source format.
 */
#include "engine/assets/audio_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

// Builds WAV files byte by byte, independent of the engine's own writer.
struct WavBuilder {
    // The WAV format code: 1 is integer PCM and 3 is IEEE float. It must agree with `bits` and
    // with the bytes put into `data`, since nothing here converts between them.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    // Writes the longer format chunk, in which the code above moves into the sub-format field.
    bool extensible = false;
    std::string junkBefore;  // an extra chunk before "fmt ", odd sizes get padded
    std::vector<uint8_t> data;

    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        // WAV numbers are little-endian, so the low byte goes first; bits above the sixteenth are
        // dropped.
        auto u16 = [&](uint32_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
        };
        tag("RIFF");
        u32(0);  // patched below
        tag("WAVE");
        if (!junkBefore.empty()) {
            tag("LIST");
            u32(static_cast<uint32_t>(junkBefore.size()));
            out.insert(out.end(), junkBefore.begin(), junkBefore.end());
            // Chunks start at even offsets, and the pad byte is not part of the stated size. "odd"
            // is stored as size 3 followed by four bytes; a reader that skips only three would
            // miss "fmt ".
            if (junkBefore.size() % 2) out.push_back(0);
        }
        tag("fmt ");
        // The basic format body has 16 bytes. The extensible one adds a 2-byte length and 22 bytes
        // of extension: 16 + 2 + 22 = 40.
        u32(extensible ? 40 : 16);
        u16(extensible ? 0xFFFE : format);
        u16(channels);
        u32(rate);
        // Bytes per second, then bytes per frame. Stereo 16-bit at 48000 gives 192000 and 4.
        u32(rate * channels * bits / 8);
        u16(channels * bits / 8);
        u16(bits);
        if (extensible) {
            u16(22);
            u16(bits);
            // The speaker mask: 3 is front left plus front right, 4 is front centre.
            u32(channels == 2 ? 3 : 4);
            u16(format);  // sub-format GUID begins with the format code
            const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            out.insert(out.end(), rest, rest + 14);
        }
        tag("data");
        u32(static_cast<uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        // The RIFF size leaves out the tag and the size field themselves, hence minus 8. It can
        // only be filled in once all chunks are written.
        uint32_t riff = static_cast<uint32_t>(out.size() - 8);
        std::memcpy(out.data() + 4, &riff, 4);  // little-endian host
        return out;
    }
};

std::vector<uint8_t> Int16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> out;
    for (int16_t v : values) {
        // Goes through unsigned so that the shift works on the plain bit pattern: -32768 becomes
        // 0x8000, stored as 00 80.
        auto u = static_cast<uint16_t>(v);
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::vector<uint8_t> Float32(std::initializer_list<float> values) {
    std::vector<uint8_t> out(values.size() * 4);
    // Copies the floats in host byte order, which matches the file format only on a little-endian
    // machine.
    std::memcpy(out.data(), std::data(values), out.size());
    return out;
}

TEST(WavReader, DecodesSampleFormats) {
    struct Case {
        const char* name;
        WavBuilder wav;
        std::vector<float> expected;
    };
    WavBuilder mono16;
    // Full scale is 32768, so 16384 reads as 0.5 and -32768 as exactly -1, while 32767 stays just
    // below 1.
    mono16.data = Int16({0, 16384, -32768, 32767});
    WavBuilder stereo16;
    stereo16.channels = 2;
    stereo16.rate = 48000;
    stereo16.junkBefore = "odd";
    stereo16.data = Int16({-16384, 8192, 0, -8192});
    WavBuilder unsigned8;
    unsigned8.bits = 8;
    // 8-bit WAV samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5, and 0 gives -1.
    unsigned8.data = {128, 192, 0};
    WavBuilder signed24;
    signed24.bits = 24;
    signed24.data = {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0};  // +0.5, -0.5
    WavBuilder float32;
    float32.format = 3;
    float32.bits = 32;
    // 2.0 lies outside the range and must come back as 1.
    float32.data = Float32({0.25f, -0.75f, 2.0f});
    // Found by fuzzing: NaN went through the clamp into the clip.
    WavBuilder floatNan;
    floatNan.format = 3;
    floatNan.bits = 32;
    // NaN has no place in the range and becomes 0, whereas negative infinity clamps to -1.
    floatNan.data = Float32({std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 0.5f});
    floatNan.data.insert(floatNan.data.end(), {0xff, 0xff, 0xff, 0xff});  // a NaN with every bit set
    WavBuilder extensible16;
    extensible16.extensible = true;
    extensible16.channels = 2;
    extensible16.data = Int16({16384, -16384});

    const Case cases[] = {
        {"mono 16-bit", mono16, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
        {"stereo 16-bit after an odd chunk", stereo16, {-0.5f, 0.25f, 0.0f, -0.25f}},
        {"unsigned 8-bit", unsigned8, {0.0f, 0.5f, -1.0f}},
        {"24-bit", signed24, {0.5f, -0.5f}},
        {"float, clamped", float32, {0.25f, -0.75f, 1.0f}},
        {"float NaN is silence", floatNan, {0.0f, -1.0f, 0.5f, 0.0f}},
        {"extensible header", extensible16, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = engine::DecodeWav(c.wav.Bytes());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels, c.wav.channels);
        EXPECT_EQ(clip->sampleRate, static_cast<int>(c.wav.rate));
        // The sizes must match before the loop indexes both lists.
        ASSERT_EQ(clip->samples.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(clip->samples[i], c.expected[i], 1e-4f) << i;
    }
}

TEST(WavReader, StereoLengthCountsFrames) {
    WavBuilder wav;
    wav.channels = 2;
    wav.rate = 1000;
    wav.data = Int16(std::initializer_list<int16_t>{});
    // That is 8000 bytes. At 1000 frames a second it lasts 2 seconds; counting single samples
    // instead of frames would give 4.
    wav.data.resize(2000 * 2 * 2);  // 2000 frames of two 16-bit samples
    auto clip = engine::DecodeWav(wav.Bytes());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 2000);
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 2.0f);
}

TEST(WavReader, RejectsBadFiles) {
    WavBuilder good;
    // The valid file that each bad one is derived from, so every case has one defect.
    good.data = Int16({1, 2, 3});
    std::vector<uint8_t> bytes = good.Bytes();

    std::vector<uint8_t> notRiff = bytes;
    notRiff[0] = 'X';
    // The RIFF header takes 12 bytes and the chunk header 8, which leaves 10 of the 16 format
    // bytes.
    std::vector<uint8_t> cutInHeader(bytes.begin(), bytes.begin() + 30);
    WavBuilder compressed = good;
    compressed.format = 2;  // ADPCM
    WavBuilder noChannels = good;
    noChannels.channels = 0;
    WavBuilder oddBits = good;
    oddBits.bits = 12;

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"not RIFF", notRiff},           {"cut inside the format chunk", cutInHeader},
        {"compressed", compressed.Bytes()}, {"no channels", noChannels.Bytes()},
        {"12-bit", oddBits.Bytes()},     {"empty", {}},
    };
    for (const auto& [name, data] : cases) EXPECT_FALSE(engine::DecodeWav(data)) << name;
}

TEST(WavReader, DataCutShortKeepsWholeFrames) {
    WavBuilder wav;
    wav.channels = 2;
    wav.data = Int16({100, 200, 300, 400});
    std::vector<uint8_t> bytes = wav.Bytes();
    // Of 8 data bytes 5 remain, while the chunk still states 8. A stereo frame takes 4, so one is
    // whole and the spare byte must not become a sample.
    bytes.resize(bytes.size() - 3);  // the second frame is incomplete
    auto clip = engine::DecodeWav(bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 1);
}

TEST(WavWriter, ReadsBackThroughTheReader) {
    engine::AudioClipData clip;
    clip.sampleRate = 32000;
    clip.channels = 2;
    clip.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.125f};
    auto back = engine::DecodeWav(engine::EncodeWav16(clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sampleRate, 32000);
    EXPECT_EQ(back->channels, 2);
    ASSERT_EQ(back->samples.size(), clip.samples.size());
    // The tolerance is about two 16-bit steps, enough for rounding and for 1.0, which has no exact
    // 16-bit value.
    for (size_t i = 0; i < clip.samples.size(); ++i) EXPECT_NEAR(back->samples[i], clip.samples[i], 1.0f / 16000);
}

TEST(OggReader, RejectsDataThatIsNotVorbis) {
    WavBuilder wav;
    wav.data = Int16({1, 2});
    EXPECT_FALSE(engine::DecodeOgg(wav.Bytes()));
    // Starts with the real Ogg page marker but ends long before a full page header, so checking
    // the marker alone is not enough.
    std::vector<uint8_t> fakeHeader = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(engine::DecodeOgg(fakeHeader));
    EXPECT_FALSE(engine::DecodeOgg({}));
}

}  // namespace
