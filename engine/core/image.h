#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One RGBA8 pixel, straight (not premultiplied) alpha.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

/// A CPU picture: rows bottom to top are not assumed; row 0 is the top row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;  ///< width * height, row-major from the top

    Image() = default;
    Image(int w, int h, Rgba8 fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba8& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba8& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Color ToColor(Rgba8 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }
inline Rgba8 ToRgba8(Color c) {
    auto q = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace engine
