/*
 * Places styled text as glyphs, lines and link boxes. LayoutText parses the markup once, then runs
 * LayoutAtSize at the style's size or, for best fit, repeatedly in a binary search. LayoutAtSize
 * splits the spans into paragraphs, measures and breaks them into lines, works out line metrics,
 * and only then sets positions, because alignment needs the total size first. Its stages are tied
 * together by indices into the font, span and link lists. The TextLayout methods answer queries
 * from the finished lists.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/text/arabic.h"
#include "engine/text/font_library.h"
#include "engine/text/rich_text.h"
#include "engine/text/src/line_breaking.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

struct Item {
    char32_t c = 0;
    int advance = 0;
    // Indexes layout.fonts, while span indexes both the parsed spans and spanFonts.
    int font = 0;
    int span = 0;
};

struct SpanFont {
    int font = 0;
    // -1 means no link; otherwise an index into layout.linkIds.
    int link = -1;
};

// Compares pointers, not contents. This finds repeats because the library's cache returns the same
// object for the same request.
int IndexOf(std::vector<std::shared_ptr<Font>>& fonts, std::shared_ptr<Font> font) {
    auto it = std::find(fonts.begin(), fonts.end(), font);
    if (it != fonts.end()) return static_cast<int>(it - fonts.begin());
    fonts.push_back(std::move(font));
    return static_cast<int>(fonts.size()) - 1;
}

bool IsRightToLeft(const TextStyle& style, const std::vector<Item>& paragraph) {
    if (style.direction != TextDirection::Auto) return style.direction == TextDirection::RightToLeft;
    // Under Auto, one right-to-left letter turns the whole paragraph, and an empty paragraph
    // counts as left-to-right.
    return std::any_of(paragraph.begin(), paragraph.end(), [](const Item& item) { return IsRightToLeftLetter(item.c); });
}

struct LaidLine {
    std::vector<Item> items;  // display order
    int width = 0;
};

TextLayout LayoutAtSize(FontLibrary& library, const std::vector<TextSpan>& spans, const TextStyle& style, int basePx,
                        int widthPx, int heightPx) {
    TextLayout layout;
    layout.sizePx = basePx;
    // Fetched even if no span uses it, because empty lines take their height from it.
    const int baseFont = IndexOf(layout.fonts, library.Get(style.font, basePx));

    std::vector<SpanFont> spanFonts;
    for (const TextSpan& span : spans) {
        // Tag sizes are authored at the style's size and follow a best-fit base.
        const int sizePx = style.sizePx > 0
                               ? static_cast<int>(std::lround(static_cast<double>(span.sizePx) * basePx / style.sizePx))
                               : basePx;
        // A tag size of 30 in a style of 20 becomes 60 at a base of 40. Get raises a size that
        // rounds to 0 up to 1.
        SpanFont spanFont{IndexOf(layout.fonts, library.Get(style.font, sizePx, span.bold)), -1};
        if (!span.link.empty()) {
            auto it = std::find(layout.linkIds.begin(), layout.linkIds.end(), span.link);
            // Taken before the push, which may invalidate the iterator. For a new id the distance
            // equals the current count, which is the index it is about to get.
            spanFont.link = static_cast<int>(it - layout.linkIds.begin());
            if (it == layout.linkIds.end()) layout.linkIds.push_back(span.link);
        }
        spanFonts.push_back(spanFont);
    }

    std::vector<std::vector<Item>> paragraphs;
    // Text without spans gets no lines at all, while "a" followed by a newline gets a second,
    // empty one.
    if (!spans.empty()) paragraphs.emplace_back();
    for (size_t s = 0; s < spans.size(); ++s) {
        Font& font = *layout.fonts[spanFonts[s].font];
        for (char32_t c : spans[s].text) {
            if (c == U'\n') {
                // Only the newline splits; carriage returns are dropped, so a CR LF pair makes one
                // break.
                paragraphs.emplace_back();
            } else if (c != U'\r') {
                paragraphs.back().push_back({c, font.Advance(c), spanFonts[s].font, static_cast<int>(s)});
            }
        }
    }

    // INT_MAX stands for no limit, leaving newlines as the only line ends.
    const int maxWidth = style.wrap && widthPx > 0 ? widthPx : INT_MAX;
    std::vector<LaidLine> lines;
    for (std::vector<Item>& paragraph : paragraphs) {
        // Right-to-left text arrives in display order, so its logical start is the right end:
        // fill lines from there.
        const bool rightToLeft = IsRightToLeft(style, paragraph);
        // Display order 3 2 1 becomes 1 2 3 for filling. If the first line takes 1 2, it is turned
        // back to 2 1 below, and 3 goes on the next line.
        if (rightToLeft) std::reverse(paragraph.begin(), paragraph.end());
        std::vector<text_detail::BreakItem> breakItems;
        breakItems.reserve(paragraph.size());
        for (const Item& item : paragraph) breakItems.push_back({item.c, item.advance});
        for (const text_detail::LineRange& range : text_detail::BreakLines(breakItems, maxWidth, layout.brokeWord)) {
            LaidLine line;
            line.items.assign(paragraph.begin() + static_cast<long>(range.begin),
                              paragraph.begin() + static_cast<long>(range.end));
            if (rightToLeft) std::reverse(line.items.begin(), line.items.end());
            // Summed over the kept range, so spaces swallowed by a break do not affect alignment.
            for (const Item& item : line.items) line.width += item.advance;
            lines.push_back(std::move(line));
        }
    }

    struct Metrics {
        // lineHeight is the tallest font's own value and height is that value after line spacing.
        // With 20 and a spacing of 1.5, height is 30 and the baseline moves down by half the
        // difference, 5.
        int ascent = 0, height = 0, lineHeight = 0;
    };
    std::vector<Metrics> metrics;
    for (const LaidLine& line : lines) {
        Metrics m;
        auto take = [&](const Font& font) {
            // The largest ascent on the line sets one baseline shared by all its sizes and faces.
            m.ascent = std::max(m.ascent, font.Ascent());
            m.lineHeight = std::max(m.lineHeight, font.LineHeight());
        };
        if (line.items.empty()) take(*layout.fonts[baseFont]);
        for (const Item& item : line.items) take(*layout.fonts[item.font]);
        // A negative spacing counts as zero, so lines can collapse onto each other but not run
        // upwards.
        m.height = static_cast<int>(std::lround(m.lineHeight * std::max(0.0f, style.lineSpacing)));
        layout.contentWidth = std::max(layout.contentWidth, line.width);
        layout.contentHeight += m.height;
        metrics.push_back(m);
    }

    // A box side of zero or less takes the size of the content, which then fits on that side.
    layout.width = widthPx > 0 ? widthPx : layout.contentWidth;
    layout.height = heightPx > 0 ? heightPx : layout.contentHeight;
    // A split word counts as not fitting even when the sizes do, so best fit moves to a smaller
    // size.
    layout.fits = layout.contentWidth <= layout.width && layout.contentHeight <= layout.height && !layout.brokeWord;

    // Goes negative when the content is taller than the box: with 140 in 100, Middle starts at -20
    // and Bottom at -40, so the overflow is kept.
    int top = 0;
    switch (style.vertical) {
        case VerticalAlign::Top: break;
        case VerticalAlign::Middle: top = (layout.height - layout.contentHeight) / 2; break;
        case VerticalAlign::Bottom: top = layout.height - layout.contentHeight; break;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        TextLine line;
        line.firstGlyph = static_cast<int>(layout.glyphs.size());
        line.glyphCount = static_cast<int>(lines[l].items.size());
        line.width = lines[l].width;
        line.top = top;
        line.height = metrics[l].height;
        // Extra (or missing) line spacing is shared above and below the glyphs.
        line.baseline = top + metrics[l].ascent + (metrics[l].height - metrics[l].lineHeight) / 2;
        switch (style.horizontal) {
            case HorizontalAlign::Left: break;
            case HorizontalAlign::Center: line.x = (layout.width - line.width) / 2; break;
            case HorizontalAlign::Right: line.x = layout.width - line.width; break;
        }
        int pen = line.x;
        for (const Item& item : lines[l].items) {
            layout.glyphs.push_back({item.c, pen, line.baseline, item.advance, spans[item.span].color, item.font,
                                     spanFonts[item.span].link});
            pen += item.advance;
        }
        // Groups neighbouring glyphs with the same link into one box, spaces included. A link that
        // wraps gets a box on each of its lines, all with the same id.
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount;) {
            const LaidGlyph& first = layout.glyphs[g];
            int end = g + 1;
            while (end < line.firstGlyph + line.glyphCount && layout.glyphs[end].link == first.link) ++end;
            if (first.link >= 0) {
                // The width runs from the first glyph's pen to the end of the last advance: starts
                // at 10 and 26 with a last advance of 8 give 24.
                const LaidGlyph& last = layout.glyphs[end - 1];
                layout.links.push_back({layout.linkIds[first.link],
                                        {static_cast<float>(first.x), static_cast<float>(line.top),
                                         static_cast<float>(last.x + last.advance - first.x),
                                         static_cast<float>(line.height)}});
            }
            g = end;
        }
        layout.lines.push_back(line);
        top += line.height;
    }
    return layout;
}

}  // namespace

std::string_view TextLayout::LinkAt(float x, float y) const {
    for (const LinkBox& box : links)
        if (box.rect.Contains(x, y)) return box.id;
    return {};
}

std::vector<TextRect> TextLayout::LinkRects(std::string_view id) const {
    std::vector<TextRect> out;
    for (const LinkBox& box : links)
        if (box.id == id) out.push_back(box.rect);
    return out;
}

// Gives the characters in display order, without the spaces swallowed at breaks. A line past the
// end gives an empty string.
std::string TextLayout::LineText(size_t line) const {
    std::string out;
    if (line >= lines.size()) return out;
    const TextLine& l = lines[line];
    for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) AppendUtf8(out, glyphs[g].codepoint);
    return out;
}

TextLayout LayoutText(FontLibrary& fonts, std::string_view utf8, const TextStyle& style, int widthPx, int heightPx) {
    const std::vector<TextSpan> spans = ParseRichText(utf8, style);
    if (!style.bestFit) return LayoutAtSize(fonts, spans, style, style.sizePx, widthPx, heightPx);
    // Limits given the wrong way round are swapped: a minimum of 40 and a maximum of 10 search
    // from 10 to 40.
    int lo = std::clamp(std::min(style.bestFitMinPx, style.bestFitMaxPx), 1, FontLibrary::kMaxSizePx);
    int hi = std::clamp(std::max(style.bestFitMinPx, style.bestFitMaxPx), 1, FontLibrary::kMaxSizePx);
    TextLayout best = LayoutAtSize(fonts, spans, style, lo, widthPx, heightPx);
    // When even the smallest size does not fit, it is returned anyway with fits false.
    if (!best.fits) return best;
    ++lo;
    // best holds the largest size found to fit so far. The search relies on larger sizes not
    // fitting once a smaller one fails. From 10 to 40 it first tries 25, then goes on in 26 to 40
    // if that fits, or 11 to 24 if not.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        TextLayout candidate = LayoutAtSize(fonts, spans, style, mid, widthPx, heightPx);
        if (candidate.fits) {
            best = std::move(candidate);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Measures at the style's own size in a box without limits. Newlines still start new lines, so the
// width is that of the widest one.
TextSize PreferredSize(FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    unwrapped.bestFit = false;
    const TextLayout layout = LayoutText(fonts, utf8, unwrapped, 0, 0);
    return {layout.contentWidth, layout.contentHeight};
}

}  // namespace engine
