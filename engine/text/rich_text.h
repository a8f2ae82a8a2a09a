#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/text_style.h"

namespace engine {

/// A stretch of text with one set of attributes.
struct TextSpan {
    std::u32string text;
    int sizePx = 32;
    Color color;
    bool bold = false;
    std::string link;  ///< empty: not part of a link
    bool operator==(const TextSpan&) const = default;
};

/// Splits UTF-8 text into spans. Tags: <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA>,
/// <color=name>, <b>, <link="id"> or <link=id>, each closed by </size>, </color>, </b>, </link>;
/// they nest, and a closing tag ends the innermost open tag of its kind. Unknown or malformed
/// tags, and closing tags with nothing open, stay in the text as typed. Invalid UTF-8 gives U+FFFD.
/// With style.richText off the whole text is one span.
std::vector<TextSpan> ParseRichText(std::string_view utf8, const TextStyle& style);

/// "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, orange, purple,
/// pink, cyan, magenta, grey/gray, brown, lime, navy, clear); case-insensitive.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
