#include "engine/text/src/line_breaking.h"

#include <string_view>

namespace engine::text_detail {

namespace {

// Closing punctuation, small kana and marks that must not begin a line; opening brackets that
// must not end one.
constexpr std::u32string_view kNoBreakBefore =
    U"、。，．：；！？）］｝」』】〕〉》〙〗〟ー・ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻゠〜～";
constexpr std::u32string_view kNoBreakAfter = U"（［｛「『【〔〈《〘〖〝";

bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return !(c >= 0x2000 && c <= 0x206F) && !(c >= 0xA0 && c <= 0xBF);
}

}  // namespace

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||    // hangul jamo
           (c >= 0x2E80 && c <= 0x2FFF) ||    // radicals
           (c >= 0x3000 && c <= 0x33FF) ||    // punctuation, kana, bopomofo, compatibility jamo
           (c >= 0x3400 && c <= 0x4DBF) ||    // ideographs extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // ideographs
           (c >= 0xA960 && c <= 0xA97F) ||    // jamo extension A
           (c >= 0xAC00 && c <= 0xD7FF) ||    // hangul syllables, jamo extension B
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // ideograph extensions
}

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    const bool cjkBefore = IsCjk(before), cjkAfter = IsCjk(after);
    if (!cjkBefore && !cjkAfter) return false;
    // Next to an ideograph a Latin word may break too, but punctuation stays with its neighbour.
    if (!cjkBefore && !IsWordCharacter(before)) return false;
    if (!cjkAfter && !IsWordCharacter(after)) return false;
    return kNoBreakBefore.find(after) == std::u32string_view::npos &&
           kNoBreakAfter.find(before) == std::u32string_view::npos;
}

std::vector<LineRange> BreakLines(std::span<const BreakItem> items, int maxWidth, bool& brokeWord) {
    std::vector<LineRange> lines;
    const size_t n = items.size();
    size_t start = 0;
    do {
        constexpr size_t kNone = static_cast<size_t>(-1);
        size_t breakEnd = kNone;   // where the line ends if it breaks at the last opportunity
        size_t breakNext = kNone;  // where the next line then starts
        bool seenInk = false;      // leading spaces (indentation) are no break opportunity
        long width = 0;
        size_t i = start;
        bool broke = false;
        for (; i < n; ++i) {
            const BreakItem& item = items[i];
            if (IsBreakingSpace(item.c)) {
                if (seenInk && !IsBreakingSpace(items[i - 1].c)) {
                    breakEnd = i;
                    breakNext = i;
                    while (breakNext < n && IsBreakingSpace(items[breakNext].c)) ++breakNext;
                }
                width += item.advance;  // spaces may hang past the edge
                continue;
            }
            if (seenInk && CanBreakBetween(items[i - 1].c, item.c)) {
                breakEnd = i;
                breakNext = i;
            }
            if (seenInk && width + item.advance > maxWidth) {
                if (breakEnd != kNone) {
                    lines.push_back({start, breakEnd});
                    start = breakNext;
                } else {
                    lines.push_back({start, i});
                    brokeWord = true;
                    start = i;
                }
                broke = true;
                break;
            }
            width += item.advance;
            seenInk = true;
        }
        if (!broke) {
            size_t end = n;
            while (end > start && IsBreakingSpace(items[end - 1].c)) --end;
            lines.push_back({start, end});
            start = n;
        }
    } while (start < n);
    return lines;
}

}  // namespace engine::text_detail
