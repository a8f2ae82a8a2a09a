#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font.h"
#include "engine/text/text_style.h"

namespace engine {

class FontLibrary;

/// Axis-aligned rectangle in layout pixels: x right, y down from the layout's top-left corner.
struct TextRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const TextRect&) const = default;
};

struct LaidGlyph {
    char32_t codepoint = 0;
    int x = 0;         ///< pen position from the layout's left edge, px
    int baseline = 0;  ///< baseline from the layout's top edge, px
    int advance = 0;
    Color color;
    int font = 0;   ///< index into TextLayout::fonts
    int link = -1;  ///< index into TextLayout::linkIds, -1: none
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    int x = 0;  ///< left edge after alignment
    int top = 0;
    int height = 0;
    int baseline = 0;
    int width = 0;  ///< without the spaces a break swallowed
};

struct LinkBox {
    std::string id;
    TextRect rect;  ///< one per line the link covers
};

/// Text placed in a rectangle: glyph pen positions, lines and link hit boxes, all in pixels.
struct TextLayout {
    int width = 0;   ///< the rectangle (the content's size where the rectangle was 0)
    int height = 0;
    int contentWidth = 0;   ///< widest line
    int contentHeight = 0;  ///< sum of line heights
    int sizePx = 0;         ///< base size used: the best-fit result when best-fit is on
    bool fits = true;       ///< content inside the rectangle and no word broken inside
    bool brokeWord = false; ///< a word longer than the width was split between letters
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<LaidGlyph> glyphs;  ///< spaces swallowed by a line break are left out
    std::vector<TextLine> lines;
    std::vector<std::string> linkIds;
    std::vector<LinkBox> links;

    /// The id of the link under (x, y), or empty.
    std::string_view LinkAt(float x, float y) const;
    /// The rectangles of the link with that id.
    std::vector<TextRect> LinkRects(std::string_view id) const;
    /// The characters of one line in display order, UTF-8 (for tests and logs).
    std::string LineText(size_t line) const;
};

/// Lays out UTF-8 text into a rectangle of widthPx x heightPx. Lines break at spaces, beside CJK
/// characters (not before closing or after opening punctuation), at "\n", and inside a
/// word only when the word alone is wider than the line. A width of 0 means unbounded (no
/// wrapping); a height of 0 means unbounded. With best-fit the base size is searched (fit is
/// taken as monotonic in size) and <size> tags scale with it.
TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, int widthPx,
                      int heightPx);

struct TextSize {
    int width = 0, height = 0;
    bool operator==(const TextSize&) const = default;
};

/// Size of the text unwrapped (explicit "\n" only) at style.sizePx.
TextSize PreferredSize(FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

}  // namespace engine
