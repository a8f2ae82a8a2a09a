#pragma once

#include <string_view>

#include "engine/core/image.h"

namespace engine::assets_detail {

/// A 5x7 capital-letter font so placeholders can carry a label without the text module.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;
constexpr int kLineAdvance = 9;

/// True when `c` has a glyph of its own (A-Z, a-z drawn as capitals, 0-9, '.', '-').
bool HasGlyph(char c);
/// Draws `text` with its top-left at (x, y), each font pixel a `scale` x `scale` block; clipped.
void DrawText(Image& image, std::string_view text, int x, int y, int scale, Rgba8 color);

}  // namespace engine::assets_detail
