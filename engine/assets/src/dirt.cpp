/*
 * Paints procedural dirt onto a transparent image. Generate runs the layers of a Recipe in list
 * order; for each one DrawLayer builds a field of values with one float per pixel, finds by rank
 * the value that the requested share of pixels exceeds, and composites those pixels over what is
 * already there. RecipeForName picks a preset from the words of a file name. All randomness comes
 * from the recipe seed, so the same recipe gives the same picture.
 */
#include "engine/assets/dirt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/placeholder.h"
#include "engine/assets/src/names.h"
#include "engine/assets/src/noise.h"

namespace engine::dirt {

using namespace engine::assets_detail;

// The three builders set only what differs per pattern; other fields keep the defaults of Layer,
// and callers may adjust the returned copy before storing it.
Layer Blobs(float amount, float scale) {
    Layer l;
    l.pattern = Pattern::Blobs;
    l.amount = amount;
    l.scale = scale;
    return l;
}

Layer Streaks(float amount, float angleDegrees, float scale) {
    Layer l;
    l.pattern = Pattern::Streaks;
    l.amount = amount;
    l.angleDegrees = angleDegrees;
    l.scale = scale;
    l.softness = 0.6f;
    return l;
}

Layer Speckles(float amount, float scale) {
    Layer l;
    l.pattern = Pattern::Speckles;
    l.amount = amount;
    l.scale = scale;
    l.softness = 0.3f;
    return l;
}

namespace {

using Field = std::vector<float>;

float FeaturePx(const Recipe& r, const Layer& l) {
    return std::max(1.0f, std::clamp(l.scale, 0.001f, 4.0f) * static_cast<float>(std::min(r.width, r.height)));
}

Field BlobField(const Recipe& r, const Layer& l, uint64_t seed) {
    Field f(static_cast<size_t>(r.width) * r.height);
    // One noise cell per feature: 64-pixel features step the noise by 1/64 per pixel.
    float frequency = 1.0f / FeaturePx(r, l);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            f[static_cast<size_t>(y) * r.width + x] = Fbm(seed, x * frequency, y * frequency, 4);
    return f;
}

Field StreakField(const Recipe& r, const Layer& l, uint64_t seed) {
    Field f(static_cast<size_t>(r.width) * r.height);
    float frequency = 1.0f / FeaturePx(r, l);
    float angle = l.angleDegrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(angle), s = std::sin(angle);
    // Noise runs six times slower along the streak than across it, which draws round blobs out
    // into long marks.
    constexpr float kStretch = 6.0f;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Image rows grow downwards; flip y so the angle turns counter-clockwise on screen.
            float along = x * c - y * s, across = x * s + y * c;
            float broad = Fbm(seed, along * frequency / kStretch, across * frequency, 3);
            // Hairlines inside the broad streaks: five times finer across and twice as long. The
            // changed seed keeps them independent of the broad noise, and the weights 0.8 and 0.2
            // keep the sum in [0, 1).
            float fine = ValueNoise(seed ^ 0x5EEDull, along * frequency / (2 * kStretch), across * frequency * 5);
            f[static_cast<size_t>(y) * r.width + x] = 0.8f * broad + 0.2f * fine;
        }
    return f;
}

// Field of cone-shaped dots at random places. It is zero where no dot falls, and overlapping dots
// keep the higher value instead of adding up.
Field SpeckleField(const Recipe& r, const Layer& l, uint64_t seed) {
    Field f(static_cast<size_t>(r.width) * r.height, 0.0f);
    float radius = std::max(1.0f, FeaturePx(r, l));
    double area = static_cast<double>(r.width) * r.height;
    // Enough dots that their union covers more than asked; the threshold then trims them.
    double wanted = -std::log(1.0 - std::clamp(static_cast<double>(l.amount), 0.0, 0.97)) * 1.6;
    // Random dots with a total area of k images leave about e^-k of the image bare, hence the
    // logarithm above; its 0.97 cap keeps it finite. For amount 0.15 and scale 0.03 on 256x256,
    // wanted is 0.26, the radius 7.68 and the mean dot about 157.5 pixels, which gives 109 dots.
    double meanDot = std::numbers::pi * radius * radius * 0.85;
    // The cap bounds the work when tiny dots meet a large image.
    auto count = static_cast<int>(std::min(400000.0, std::ceil(wanted * area / meanDot)));
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The order of the draws (cx, cy, radius, peak) is part of the result: swapping or adding
        // one changes every later dot for the same seed.
        float cx = rng.Range(0, static_cast<float>(r.width)), cy = rng.Range(0, static_cast<float>(r.height));
        float rad = radius * rng.Range(0.6f, 1.3f);
        float peak = rng.Range(0.9f, 1.0f);  // unequal dots so the trim keeps some and shrinks others
        // Only the dot's bounding box is visited, cut to the image so the index below stays in
        // range.
        int x0 = std::max(0, static_cast<int>(cx - rad)), x1 = std::min(r.width - 1, static_cast<int>(cx + rad));
        int y0 = std::max(0, static_cast<int>(cy - rad)), y1 = std::min(r.height - 1, static_cast<int>(cy + rad));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                // Falls from peak at the centre to 0 at the rim and goes negative in the corners
                // of the box, where the max below discards it.
                float v = peak * (1.0f - std::sqrt(dx * dx + dy * dy) / rad);
                float& cell = f[static_cast<size_t>(y) * r.width + x];
                cell = std::max(cell, v);
            }
    }
    return f;
}

// Field value above which exactly `share` of the pixels lie (ties aside).
float Threshold(const Field& field, float share) {
    size_t n = field.size();
    // With 100 pixels and share 0.4, above is 40, so the element at sorted index 59 is returned
    // and 40 values rank after it.
    auto above = static_cast<size_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * static_cast<double>(n)));
    // Field values lie in [0, 1], so -1 lets every pixel pass the strict comparison in DrawLayer
    // and 2 lets none pass.
    if (above >= n) return -1.0f;
    if (above == 0) return 2.0f;
    // nth_element reorders its input, while the caller still needs the field in pixel order.
    Field sorted = field;
    auto nth = sorted.begin() + static_cast<std::ptrdiff_t>(n - above - 1);
    std::nth_element(sorted.begin(), nth, sorted.end());
    return *nth;
}

void DrawLayer(Image& out, const Recipe& r, const Layer& l, uint64_t seed) {
    if (l.amount <= 0 || l.opacity <= 0) return;
    Field field = l.pattern == Pattern::Blobs     ? BlobField(r, l, seed)
                  : l.pattern == Pattern::Streaks ? StreakField(r, l, seed)
                                                  : SpeckleField(r, l, seed);
    // The edge is measured in ranks, not field units, so softness means the same for every pattern.
    float softness = std::clamp(l.softness, 0.0f, 1.0f);
    float edge = Threshold(field, l.amount);
    // Value from which a pixel gets the full layer opacity. With amount 0.4 and softness 0.5 the
    // share is 0.4 * 0.575 = 0.23, so the top 23% are solid and the next 17% fade out. Even
    // softness 1 keeps 15% of the amount solid.
    float core = Threshold(field, l.amount * (1.0f - 0.85f * softness));
    // Softness 0 or tied values make both thresholds equal; the minimum avoids a division by zero
    // and gives a hard edge.
    float span = std::max(core - edge, 1e-6f);

    Color base{r.color.r * l.shade, r.color.g * l.shade, r.color.b * l.shade, 1};
    // Three brightness cells per feature, so that a single blob is not one flat colour. The factor
    // below varies from 0.9 to 1.1.
    float grain = 3.0f / FeaturePx(r, l);
    float opacity = std::clamp(l.opacity, 0.0f, 1.0f) * std::clamp(r.color.a, 0.0f, 1.0f);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            float v = field[static_cast<size_t>(y) * r.width + x];
            if (v <= edge) continue;
            float a = opacity * Smoothstep((v - edge) / span);
            // Every pixel the layer claims stays visible, so its coverage is what was asked for.
            auto alpha = static_cast<uint8_t>(std::clamp(std::lround(a * 255.0f), 1L, 255L));
            float light = 0.9f + 0.2f * ValueNoise(seed ^ 0xC0104ull, x * grain, y * grain);
            Rgba8 src = ToRgba8({base.r * light, base.g * light, base.b * light, 1});
            src.a = alpha;

            Rgba8& dst = out.At(x, y);
            float sa = src.a / 255.0f, da = dst.a / 255.0f;
            // Source-over blending with straight alpha: 0.5 over 0.5 gives 0.75. Since alpha is at
            // least 1, oa is above zero and blend can divide by it.
            float oa = sa + da * (1 - sa);
            auto blend = [&](uint8_t s, uint8_t d) {
                return static_cast<uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / oa));
            };
            dst = {blend(src.r, dst.r), blend(src.g, dst.g), blend(src.b, dst.b),
                   static_cast<uint8_t>(std::lround(oa * 255.0f))};
        }
}

}  // namespace

Image Generate(const Recipe& recipe) {
    if (recipe.width <= 0 || recipe.height <= 0) return {};
    Image out(recipe.width, recipe.height);
    // Each layer gets its own seed from its position, so two layers with equal settings still
    // differ and tuning one does not move the others. Reordering the list does change the picture.
    for (size_t i = 0; i < recipe.layers.size(); ++i) DrawLayer(out, recipe, recipe.layers[i], Mix(recipe.seed, i));
    return out;
}

// Share of pixels with at least minAlpha, from 0 to 1; an image without pixels counts as 0. With
// minAlpha 1 it counts every pixel that a layer touched.
float Coverage(const Image& image, uint8_t minAlpha) {
    if (image.pixels.empty()) return 0;
    auto n = std::count_if(image.pixels.begin(), image.pixels.end(), [&](Rgba8 p) { return p.a >= minAlpha; });
    return static_cast<float>(n) / static_cast<float>(image.pixels.size());
}

// The first matching stem wins, so "mud_stain" becomes mud, and "dirty_foam" becomes foam because
// dirt is tested last. Returns nullopt when no word matches.
std::optional<Recipe> RecipeForName(std::string_view path, int width, int height) {
    // Words splits at non-letters only, so "Sofa_Dirt02" matches dirt while "SofaDirt" is the
    // single word "sofadirt" and does not.
    std::vector<std::string> words = Words(FileName(path));
    auto has = [&](std::string_view stem) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return WordIs(w, stem); });
    };
    Recipe r;
    r.width = width;
    r.height = height;
    // Hashes the whole path and not just the file name, so equal names in different folders get
    // different pictures.
    r.seed = PathHash(path);
    Rng rng(r.seed);
    float angle = rng.Range(-40.0f, 40.0f);
    if (has("mud")) {
        r.color = {0.34f, 0.23f, 0.13f, 1};
        Layer body = Blobs(0.45f, 0.25f);
        body.opacity = 0.95f;
        Layer smear = Streaks(0.2f, angle);
        smear.shade = 0.8f;
        // Later layers lie on top: the darker smear covers the body and the speckles cover both.
        r.layers = {body, smear, Speckles(0.05f, 0.015f)};
    } else if (has("stain")) {
        r.color = {0.55f, 0.3f, 0.16f, 1};
        Layer body = Blobs(0.3f, 0.3f);
        body.softness = 0.3f;
        Layer smear = Streaks(0.12f, angle);
        smear.opacity = 0.6f;
        r.layers = {body, smear};
    } else if (has("foam")) {
        r.color = {0.97f, 0.98f, 1.0f, 1};
        Layer body = Blobs(0.5f, 0.12f);
        body.softness = 0.4f;
        Layer bubbles = Speckles(0.12f, 0.035f);
        bubbles.opacity = 1.0f;
        r.layers = {body, bubbles};
    } else if (has("dust")) {
        r.color = {0.63f, 0.59f, 0.53f, 1};
        Layer haze = Blobs(0.4f, 0.3f);
        haze.opacity = 0.6f;
        haze.softness = 0.8f;
        r.layers = {haze, Speckles(0.08f, 0.01f)};
    } else if (has("spot")) {
        r.color = {0.42f, 0.36f, 0.3f, 1};
        r.layers = {Speckles(0.15f, 0.03f), Blobs(0.08f, 0.08f)};
    } else if (has("dirt")) {
        r.color = {0.45f, 0.33f, 0.2f, 1};
        r.layers = {Blobs(0.4f, 0.2f), Speckles(0.06f, 0.015f)};
    } else {
        return std::nullopt;
    }
    return r;
}

}  // namespace engine::dirt
