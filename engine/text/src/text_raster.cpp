/*
 * Turns a finished layout into pixels. RenderText walks the glyphs in order, fetches each one's
 * coverage bitmap from its font and has Blend composite the glyph's colour over what is already
 * there. Positions come from the layout unchanged, so later glyphs cover earlier ones.
 */
#include "engine/text/text_raster.h"

#include <algorithm>

namespace engine {

namespace {

// Straight-alpha "over": glyphs of neighbouring runs may overlap by a bearing.
void Blend(Rgba8& dst, const Color& color, float coverage) {
    const float srcA = std::clamp(color.a, 0.0f, 1.0f) * coverage;
    // Leaving here also keeps outA above zero, which mix divides by.
    if (srcA <= 0) return;
    const float dstA = dst.a / 255.0f;
    const float outA = srcA + dstA * (1 - srcA);
    auto mix = [&](float src, uint8_t d) { return (src * srcA + d / 255.0f * dstA * (1 - srcA)) / outA; };
    dst = ToRgba8({mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA});
}

}  // namespace

Image RenderText(const TextLayout& layout) {
    Image image(std::max(0, layout.width), std::max(0, layout.height));
    if (image.Empty()) return image;
    for (const LaidGlyph& glyph : layout.glyphs) {
        if (glyph.font < 0 || glyph.font >= static_cast<int>(layout.fonts.size())) continue;
        const GlyphBitmap& bitmap = layout.fonts[glyph.font]->Bitmap(glyph.codepoint);
        const int left = glyph.x + bitmap.offsetX;
        const int top = glyph.baseline + bitmap.offsetY;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const uint8_t coverage = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
                // Tested per pixel, so a glyph hanging over an edge loses just the part outside.
                if (coverage == 0 || !image.Contains(left + x, top + y)) continue;
                Blend(image.At(left + x, top + y), glyph.color, coverage / 255.0f);
            }
        }
    }
    return image;
}

}  // namespace engine
