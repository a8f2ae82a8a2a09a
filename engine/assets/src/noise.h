/*
 * Deterministic random numbers and noise built on one integer mixer. Rng mixes a running counter,
 * while Lattice mixes a seed with grid coordinates and needs no state. ValueNoise interpolates
 * between lattice values, and Fbm sums several scales of it.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine::assets_detail {

// Everything generated must be identical on every machine and run, so no std distributions.
inline uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
// Mixing b first makes the order count: Mix(a, b) and Mix(b, a) differ.
inline uint64_t Mix(uint64_t a, uint64_t b) { return Mix(a ^ Mix(b)); }

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() { return Mix(state_++); }
    /// [0, 1)
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    // A non-positive n returns 0 without advancing the state.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

/// Lattice value in [0, 1) for an integer point.
inline float Lattice(uint64_t seed, int64_t x, int64_t y) {
    uint64_t h = Mix(seed, static_cast<uint64_t>(x) * 0x632BE59BD9B4E019ull + static_cast<uint64_t>(y));
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24);
}

/// Smoothly interpolated value noise in [0, 1).
inline float ValueNoise(uint64_t seed, float x, float y) {
    // Floor, not truncation, keeps cells continuous below zero: -0.25 falls in cell -1 with
    // fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    float tx = x - fx, ty = y - fy;
    // Flattens the slope at the cell borders, which would otherwise show as creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Lattice(seed, ix, iy), b = Lattice(seed, ix + 1, iy);
    float c = Lattice(seed, ix, iy + 1), d = Lattice(seed, ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

/// Fractal sum of `octaves` value noises, normalised to [0, 1).
inline float Fbm(uint64_t seed, float x, float y, int octaves) {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(seed + static_cast<uint64_t>(i) * 7919, x, y);
        norm += amplitude;
        amplitude *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    // Four octaves weigh 1 + 0.5 + 0.25 + 0.125 = 1.875; dividing by that restores the range of a
    // single noise.
    return sum / norm;
}

inline float Smoothstep(float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

}  // namespace engine::assets_detail
