#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace lumeko::testing {

/// One library for the tests that do not look at its logging or caching.
inline engine::FontLibrary& SharedFonts() {
    static engine::FontLibrary library;
    return library;
}

inline std::vector<std::string> LineTexts(const engine::TextLayout& layout) {
    std::vector<std::string> out;
    for (size_t i = 0; i < layout.lines.size(); ++i) out.push_back(layout.LineText(i));
    return out;
}

/// Unwrapped width of `text` in px.
inline int WidthOf(std::string_view text, const engine::TextStyle& style = {}) {
    return engine::PreferredSize(SharedFonts(), text, style).width;
}

}  // namespace lumeko::testing
