#pragma once

#include <span>
#include <vector>

namespace engine::text_detail {

struct BreakItem {
    char32_t c = 0;
    int advance = 0;
};

/// [begin, end) of a line in the paragraph, without the spaces its break swallowed.
struct LineRange {
    size_t begin = 0;
    size_t end = 0;
    bool operator==(const LineRange&) const = default;
};

/// Ideographs, kana, hangul and CJK punctuation: a line may break between two of them.
bool IsCjk(char32_t c);
/// A space a line may break at (and swallow); the no-break space is not one.
bool IsBreakingSpace(char32_t c);
/// Whether a line may break between `before` and `after` with no space between them: next to
/// a CJK character, unless punctuation would be split from its neighbour.
bool CanBreakBetween(char32_t before, char32_t after);

/// Greedy line filling of one paragraph within maxWidth px. A word wider than a line alone is
/// split between letters and sets brokeWord. An empty paragraph gives one empty line.
std::vector<LineRange> BreakLines(std::span<const BreakItem> items, int maxWidth, bool& brokeWord);

}  // namespace engine::text_detail
