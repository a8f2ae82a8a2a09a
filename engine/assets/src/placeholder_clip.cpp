#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/placeholder.h"
#include "engine/assets/src/noise.h"

namespace engine {

using namespace assets_detail;

namespace {

// The stand-in tones reach about 5.3 kHz: half the usual rate carries them, at half the cost.
constexpr int kRate = 22050;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// A major pentatonic scale: any two of its notes sound well together.
constexpr float kPentatonic[] = {523.25f, 587.33f, 659.25f, 783.99f, 880.00f};

float Note(int step) {
    int octave = step / 5;
    return kPentatonic[step % 5] * std::pow(2.0f, static_cast<float>(octave));
}

std::vector<float> Frames(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// A sine oscillator by phase steps kept within one turn: sinf of a large argument takes a slow
// range reduction, and a table of clips is made at once when the sound table installs.
class Oscillator {
public:
    explicit Oscillator(float frequency) : step_(kTwoPi * frequency / kRate) {}
    /// The current sample, then one sample on.
    float Next() {
        const float value = std::sin(phase_);
        Advance(step_);
        return value;
    }
    /// The current sample at a step of `frequency` (a gliding pitch), then one sample on.
    float NextAt(float frequency) {
        const float value = std::sin(phase_);
        Advance(kTwoPi * frequency / kRate);
        return value;
    }

private:
    void Advance(float step) {
        phase_ += step;
        if (phase_ >= kTwoPi)
            phase_ -= kTwoPi;
    }
    float step_;
    float phase_ = 0;
};

// e^(-rate t) sample by sample, by one multiplication each.
class Decay {
public:
    explicit Decay(float rate) : factor_(std::exp(-rate / kRate)) {}
    float Next() {
        const float value = value_;
        value_ *= factor_;
        return value;
    }

private:
    float factor_;
    float value_ = 1;
};

// A bell-like tone added into `out` from `start` seconds.
void AddChime(std::vector<float>& out, float start, float frequency, float gain, float decay) {
    auto first = static_cast<size_t>(start * kRate);
    Oscillator fundamental(frequency), second(2 * frequency), third(3.01f * frequency);
    Decay envelope(decay), secondFade(8), thirdFade(14);
    for (size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float attack = std::min(1.0f, t / 0.004f);
        float body = fundamental.Next() + 0.35f * secondFade.Next() * second.Next() +
                     0.12f * thirdFade.Next() * third.Next();
        out[i] += gain * attack * envelope.Next() * body;
    }
}

void FadeOut(std::vector<float>& out, float seconds) {
    auto n = std::min(out.size(), static_cast<size_t>(seconds * kRate));
    for (size_t k = 0; k < n; ++k)
        out[out.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(n);
}

std::vector<float> Chime(uint64_t hash, bool ui) {
    std::vector<float> out = Frames(0.3f);
    int step = static_cast<int>(hash % 5) + (ui ? 5 : 0);
    AddChime(out, 0.0f, Note(step), 0.3f, ui ? 16.0f : 11.0f);
    if (!ui)
        AddChime(out, 0.07f, Note(step + 2), 0.22f, 13.0f);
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
    for (int i = 0; i < syllables; ++i)
        bumps.push_back({0.1f + i * slot, slot * rng.Range(0.6f, 0.85f)});
    Oscillator voice(pitch), second(2 * pitch), third(3 * pitch), wobble(0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float envelope = 0;
        for (auto [start, length] : bumps)
            if (t >= start && t < start + length)
                envelope = std::max(envelope, 0.5f - 0.5f * std::cos(kTwoPi * (t - start) / length));
        const float glide = 1.0f + 0.06f * wobble.Next() - 0.04f * t / 2.0f;  // falling contour
        const float f = pitch * glide;
        out[i] =
            0.22f * envelope * (voice.NextAt(f) + 0.3f * second.NextAt(2 * f) + 0.1f * third.NextAt(3 * f));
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
        Oscillator note(f);
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            float t = static_cast<float>(k) / kRate;
            float attack = std::min(1.0f, t / 0.01f);
            float tail = 1.0f - t / kNote;  // every note is silent by the next one, so the loop joins
            out[first + k] += 0.18f * attack * tail * tail * note.Next();
        }
    }
    // A pad with a whole number of cycles in the loop, so it joins too.
    float bass = std::round(Note(static_cast<int>(hash % 5)) / 4 * kLength) / kLength;
    Oscillator pad(bass);
    for (float& sample : out)
        sample += 0.06f * pad.Next();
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
        case ClipKind::Effect:
            clip.samples = Chime(hash, false);
            break;
        case ClipKind::Ui:
            clip.samples = Chime(hash, true);
            break;
        case ClipKind::Narration:
            clip.samples = Narration(hash);
            break;
        case ClipKind::Music:
            clip.samples = Music(hash);
            break;
    }
    for (float& s : clip.samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace engine
