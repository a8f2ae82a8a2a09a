#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/placeholder.h"
#include "engine/assets/src/noise.h"

namespace engine {

using namespace assets_detail;

namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A major pentatonic scale: any two of its notes sound well together.
constexpr float kPentatonic[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f};

float Note(int step) {
    int octave = step / 5;
    return kPentatonic[step % 5] * std::pow(2.0f, static_cast<float>(octave));
}

std::vector<float> Frames(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }

// A bell-like tone added into `out` from `start` seconds.
void AddChime(std::vector<float>& out, float start, float frequency, float gain, float decay) {
    auto first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float attack = std::min(1.0f, t / 0.004f);
        float body = std::sin(kTwoPi * frequency * t) + 0.35f * std::exp(-t * 8) * std::sin(kTwoPi * 2 * frequency * t) +
                     0.12f * std::exp(-t * 14) * std::sin(kTwoPi * 3.01f * frequency * t);
        out[i] += gain * attack * std::exp(-t * decay) * body;
    }
}

void FadeOut(std::vector<float>& out, float seconds) {
    auto n = std::min(out.size(), static_cast<size_t>(seconds * kRate));
    for (size_t k = 0; k < n; ++k) out[out.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

std::vector<float> Chime(uint64_t hash, bool ui) {
    std::vector<float> out = Frames(0.3f);
    int step = static_cast<int>(hash % 5) + (ui ? 5 : 0);
    AddChime(out, 0.0f, Note(step), 0.3f, ui ? 16.0f : 11.0f);
    if (!ui) AddChime(out, 0.07f, Note(step + 2), 0.22f, 13.0f);
    FadeOut(out, 0.02f);
    return out;
}

std::vector<float> Narration(uint64_t hash) {
    std::vector<float> out = Frames(2.0f);
    Rng rng(hash);
    float pitch = rng.Range(170.0f, 260.0f);
    int syllables = 3 + rng.Below(4);
    // Syllables spread over the clip with short gaps, like a spoken sentence.
    float slot = 1.8f / syllables;
    std::vector<std::pair<float, float>> bumps;  // start, length
    for (int i = 0; i < syllables; ++i) bumps.push_back({0.1f + i * slot, slot * rng.Range(0.6f, 0.85f)});
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float envelope = 0;
        for (auto [start, length] : bumps)
            if (t >= start && t < start + length)
                envelope = std::max(envelope, 0.5f - 0.5f * std::cos(kTwoPi * (t - start) / length));
        float f = pitch * (1.0f + 0.06f * std::sin(kTwoPi * 0.7f * t) - 0.04f * t / 2.0f);  // falling contour
        phase += kTwoPi * f / kRate;
        out[i] = 0.22f * envelope * (std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase));
    }
    return out;
}

std::vector<float> Music(uint64_t hash) {
    constexpr float kLength = 4.0f;
    constexpr int kNotes = 8;
    constexpr float kNote = kLength / kNotes;
    std::vector<float> out = Frames(kLength);
    Rng rng(hash);
    int step = rng.Below(5);
    for (int n = 0; n < kNotes; ++n) {
        step = std::clamp(step + rng.Below(5) - 2, 0, 7);
        float f = Note(step) / 2;
        auto first = static_cast<size_t>(n * kNote * kRate);
        auto count = static_cast<size_t>(kNote * kRate);
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            float t = static_cast<float>(k) / kRate;
            float attack = std::min(1.0f, t / 0.01f);
            float tail = 1.0f - t / kNote;  // every note is silent by the next one, so the loop joins
            out[first + k] += 0.18f * attack * tail * tail * std::sin(kTwoPi * f * t);
        }
    }
    // A pad with a whole number of cycles in the loop, so it joins too.
    float bass = std::round(Note(static_cast<int>(hash % 5)) / 4 * kLength) / kLength;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        out[i] += 0.06f * std::sin(kTwoPi * bass * t);
    }
    return out;
}

}  // namespace

AudioClipData PlaceholderClip(std::string_view path, ClipKind kind) {
    uint64_t hash = PathHash(path);
    AudioClipData clip;
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.name = std::string(path);
    switch (kind) {
        case ClipKind::Effect: clip.samples = Chime(hash, false); break;
        case ClipKind::Ui: clip.samples = Chime(hash, true); break;
        case ClipKind::Narration: clip.samples = Narration(hash); break;
        case ClipKind::Music: clip.samples = Music(hash); break;
    }
    for (float& s : clip.samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace engine
