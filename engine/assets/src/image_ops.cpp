/*
 * Pixel operations that leave their input untouched and return a new image. ResizeBox averages by
 * area in two passes, first along rows and then along columns, using overlap weights that
 * Footprints computes once per axis. Colours are weighted by alpha during the averaging and
 * divided back at the end.
 */
#include "engine/assets/image_ops.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Gives all fully transparent pixels the same value, so hidden colours no longer make two images
// differ.
Image ClearTransparent(const Image& image) {
    Image out = image;
    for (Rgba8& p : out.pixels)
        if (p.a == 0) p = {};
    return out;
}

Image Greyscale(const Image& image) {
    Image out = image;
    for (Rgba8& p : out.pixels) {
        if (p.a == 0) {
            p = {};
            continue;
        }
        // The weights sum to 1, so white stays 255; pure red gives 76.
        float g = 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
        auto v = static_cast<uint8_t>(std::clamp(std::lround(g), 0L, 255L));
        p = {v, v, v, p.a};
    }
    return out;
}

namespace {

struct Tap {
    int index;
    float weight;
};

// Source pixels under each destination pixel along one axis, weighted by overlap.
std::vector<std::vector<Tap>> Footprints(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    // Source pixels per destination pixel. From 5 to 2 it is 2.5: the first target takes pixels 0
    // and 1 with weight 0.4 each and pixel 2 with 0.2. When enlarging it is below 1 and a target
    // may lie inside one source pixel.
    double ratio = static_cast<double>(from) / to;
    for (int d = 0; d < to; ++d) {
        double lo = d * ratio, hi = (d + 1) * ratio;
        int first = static_cast<int>(std::floor(lo));
        // The bound keeps rounding in hi from reaching past the last source pixel.
        int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
        for (int s = first; s <= last; ++s) {
            double overlap = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
            // Drops slivers that exist only through rounding at a pixel border.
            if (overlap > 1e-9) taps[d].push_back({s, static_cast<float>(overlap / ratio)});
        }
    }
    return taps;
}

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace

Image ResizeBox(const Image& image, int width, int height) {
    if (width < 1 || height < 1 || image.Empty()) return {};
    auto xs = Footprints(image.width, width);
    auto ys = Footprints(image.height, height);

    // Premultiplied so that transparent pixels do not bleed their colour into the edges.
    std::vector<Premul> rows(static_cast<size_t>(width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < width; ++x) {
            Premul acc;
            for (const Tap& t : xs[x]) {
                const Rgba8& p = image.At(t.index, y);
                float a = p.a * t.weight;
                acc.r += p.r * a;
                acc.g += p.g * a;
                acc.b += p.b * a;
                acc.a += a;
            }
            rows[static_cast<size_t>(y) * width + x] = acc;
        }

    Image out(width, height);
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Premul acc;
            for (const Tap& t : ys[y]) {
                const Premul& p = rows[static_cast<size_t>(t.index) * width + x];
                acc.r += p.r * t.weight;
                acc.g += p.g * t.weight;
                acc.b += p.b * t.weight;
                acc.a += p.a * t.weight;
            }
            if (acc.a < 0.5f) continue;  // rounds to alpha 0
            // Dividing by the summed alpha undoes the premultiplication; the skip above also keeps
            // this divisor away from zero.
            out.At(x, y) = {q(acc.r / acc.a), q(acc.g / acc.a), q(acc.b / acc.a), q(acc.a)};
        }
    return out;
}

}  // namespace engine
