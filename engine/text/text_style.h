#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// Auto: a paragraph holding Arabic or Hebrew letters is right to left.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

/// How a text is laid out and drawn. Sizes are pixels of the laid-out picture.
struct TextStyle {
    std::string font = "NotoSans-Regular";  ///< a FontLibrary name; unknown names fall back (logged once)
    int sizePx = 32;                         ///< base size; <size=N> tags are absolute at this base
    Color color = {0, 0, 0, 1};              ///< colour of text outside <color> tags
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    bool wrap = true;          ///< break lines at the rectangle's width
    bool richText = true;      ///< parse <size>, <color>, <b>, <link> tags
    bool bestFit = false;      ///< pick the largest base size in [bestFitMinPx, bestFitMaxPx] that fits
    int bestFitMinPx = 10;
    int bestFitMaxPx = 72;
    /// Right-to-left paragraphs are expected in display order (see ShapeArabic): their lines fill
    /// from the right end, so a wrapped Arabic sentence reads from the top line down.
    TextDirection direction = TextDirection::Auto;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
