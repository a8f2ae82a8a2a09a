#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/placeholder.h"
#include "engine/assets/src/bitmap_font.h"
#include "engine/assets/src/names.h"
#include "engine/assets/src/noise.h"

namespace engine {

using namespace assets_detail;

uint64_t PathHash(std::string_view path) {
    uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a, then mixed so near names land far apart
    for (char c : path) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001B3ull;
    }
    return Mix(h);
}

// Zero or less means the side was left open, and an open side copies the other: {0, 100} gives
// {100, 100}, and {20000, -5} gives {8192, 8192}. Neither side of the result is ever below 1.
PictureSize PlaceholderSize(PictureSize requested) {
    constexpr int kDefault = 256;
    constexpr int kMaxSide = 8192;  // a bad size in data must not take all memory
    int w = std::clamp(requested.width, 0, kMaxSide), h = std::clamp(requested.height, 0, kMaxSide);
    if (w == 0 && h == 0) return {kDefault, kDefault};
    if (w == 0) return {h, h};
    if (h == 0) return {w, w};
    return {w, h};
}

namespace {

// The hash is taken modulo the length of this table, so adding or removing a colour recolours
// existing placeholders.
constexpr Color kPalette[] = {
    {0.98f, 0.45f, 0.42f, 1},  // coral
    {1.00f, 0.62f, 0.22f, 1},  // orange
    {0.98f, 0.78f, 0.20f, 1},  // sunflower
    {0.52f, 0.80f, 0.28f, 1},  // lime
    {0.25f, 0.78f, 0.60f, 1},  // mint
    {0.18f, 0.70f, 0.82f, 1},  // turquoise
    {0.33f, 0.58f, 0.95f, 1},  // sky
    {0.60f, 0.45f, 0.90f, 1},  // violet
    {0.95f, 0.45f, 0.72f, 1},  // pink
    {0.88f, 0.30f, 0.45f, 1},  // raspberry
};

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

bool IsRound(std::string_view path) {
    for (const std::string& w : Words(FileName(path)))
        for (std::string_view stem : {"ball", "dot", "particle", "bubble", "circle"})
            if (WordIs(w, stem)) return true;
    return false;
}

// Up to three short lines from the file name, words kept whole where they fit.
std::vector<std::string> LabelLines(std::string_view path) {
    constexpr size_t kLineChars = 10;
    constexpr size_t kLines = 3;
    std::vector<std::string> words;
    std::string word;
    for (char c : FileName(path)) {
        // Dots and hyphens split words even if the font can draw them, as does a character without
        // a glyph.
        if (HasGlyph(c) && c != '.' && c != '-') {
            word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));

    std::vector<std::string> lines;
    bool cut = false;
    for (std::string& w : words) {
        if (w.size() > kLineChars) w.resize(kLineChars);
        // The 1 is the joining space. ICON and OF share a line of 7 characters, but SWORD would
        // make it 13, so it starts a new one.
        if (!lines.empty() && lines.back().size() + 1 + w.size() <= kLineChars) {
            lines.back() += ' ' + w;
        } else if (lines.size() < kLines) {
            lines.push_back(w);
        } else {
            cut = true;
            break;
        }
    }
    // A cut happens only when all three lines are in use, so lines.back() exists. The dots must
    // fit the limit too: "REWARD BOX" has 10 characters, is cut to 8 and becomes "REWARD B..".
    if (cut) {
        std::string& last = lines.back();
        if (last.size() + 2 > kLineChars) last.resize(kLineChars - 2);
        last += "..";
    }
    return lines;
}

void DrawLabel(Image& image, std::string_view path, float boxWidth, float boxHeight, Rgba8 shadow) {
    std::vector<std::string> lines = LabelLines(path);
    if (lines.empty()) return;
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, l.size());
    float textW = static_cast<float>(longest * kGlyphAdvance - 1);
    float textH = static_cast<float>(lines.size() * kLineAdvance - (kLineAdvance - kGlyphHeight));
    // The scale is a whole number so that font pixels stay square and sharp. The extra 1 in each
    // direction leaves one font pixel for the shadow, whose offset is never larger than that.
    int scale = static_cast<int>(std::min(boxWidth / (textW + 1), boxHeight / (textH + 1)));
    if (scale < 1) return;  // too small to read anyway
    int top = static_cast<int>(std::lround((image.height - textH * scale) / 2));
    for (size_t i = 0; i < lines.size(); ++i) {
        int w = static_cast<int>(lines[i].size() * kGlyphAdvance - 1) * scale;
        int x = (image.width - w) / 2;
        int y = top + static_cast<int>(i) * kLineAdvance * scale;
        int offset = std::max(1, scale / 2);
        // The shadow goes first so that the white letters cover it where they overlap.
        DrawText(image, lines[i], x + offset, y + offset, scale, shadow);
        DrawText(image, lines[i], x, y, scale, {255, 255, 255, 255});
    }
}

}  // namespace

Image PlaceholderPicture(std::string_view path, PictureSize size) {
    PictureSize s = PlaceholderSize(size);
    Image image(s.width, s.height);
    const uint64_t hash = PathHash(path);
    const Color fill = kPalette[hash % std::size(kPalette)];
    const Color outline = Scaled(fill, 0.62f);
    const bool round = IsRound(path);

    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float shortSide = std::min(w, h);
    // Sizes follow the shorter side, with floors that keep tiny pictures visible. At 100 by 100
    // the margin is 3, the outline 4, the corner 18 and the radius 47.
    const float margin = std::max(0.5f, shortSide * 0.03f);
    const float thickness = std::max(1.0f, shortSide * 0.04f);
    const float halfW = w / 2 - margin, halfH = h / 2 - margin;
    const float corner = round ? 0.0f : shortSide * 0.18f;
    const float radius = shortSide / 2 - margin;

    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // Measured from the centre of the picture to the centre of the pixel, hence the half.
            float px = x + 0.5f - w / 2, py = y + 0.5f - h / 2;
            float distance;  // signed: negative inside the shape
            if (round) {
                distance = std::sqrt(px * px + py * py) - radius;
            } else {
                // Distance to a rounded box: the box is shrunk by the corner radius, measured, and
                // grown back by subtracting it. The square root handles points beyond the shrunk
                // box, the min term those inside it.
                float qx = std::abs(px) - halfW + corner, qy = std::abs(py) - halfH + corner;
                float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - corner;
            }
            // The edge fades over one pixel, which smooths it. In the 100 pixel box, a distance of
            // -0.5 is fully covered and 0.5 is left out.
            float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            float shade = 1.08f - 0.14f * (y + 0.5f) / h;  // lit from above
            // Full outline colour near the edge, falling to the fill within one pixel once the
            // distance passes -thickness.
            float rim = std::clamp(distance + thickness + 0.5f, 0.0f, 1.0f);
            Color c = Lerp(Scaled(fill, shade), outline, rim);
            c.a = coverage;
            image.At(x, y) = ToRgba8(c);
        }

    // A square inside a circle has a side of radius times the root of 2, about 1.41. With radius
    // 47 and outline 4 that leaves about 58 pixels.
    float inner = round ? radius * 1.41f - 2 * thickness : 0;
    float boxW = round ? inner : 2 * halfW - 3 * thickness;
    float boxH = round ? inner : 2 * halfH - 3 * thickness;
    Rgba8 shadow = ToRgba8(outline);
    DrawLabel(image, path, boxW * 0.95f, boxH * 0.7f, shadow);
    return image;
}

}  // namespace engine
