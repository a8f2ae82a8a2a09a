/*
 * Text helpers that work directly on UTF-8 bytes: they fill numbered placeholders, measure length
 * and lines, and test for blank input. They keep no state between calls; the review popup uses
 * them to limit, count and check what is typed.
 */
#include "shell/popup/src/popup_text.h"

#include <algorithm>

namespace Norvu::Module::Popup {

std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            // At most two digits fit between the braces ("{12}" gives close - i = 3), which also
            // keeps std::stoul in range. "{123}", "{}" and an index without an argument are copied
            // as they stand.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    const size_t index = std::stoul(std::string(digits));
                    if (index < arguments.size()) {
                        out += *(arguments.begin() + index);
                        // Resumes after the brace, so inserted text is not searched for
                        // placeholders.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

int Utf16Length(std::string_view utf8) {
    // Counts lead bytes, so the input must be valid UTF-8: a three-byte Korean syllable adds 1, a
    // four-byte emoji 2.
    int units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // a four-byte sequence is a surrogate pair
    }
    return units;
}

bool IsBlank(std::string_view utf8) {
    static constexpr std::string_view kWideBlanks[] = {"\xC2\xA0", "\xE3\x80\x80"};
    size_t i = 0;
    while (i < utf8.size()) {
        const char c = utf8[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
            continue;
        }
        bool wide = false;
        for (std::string_view blank : kWideBlanks)
            if (utf8.substr(i, blank.size()) == blank) {
                i += blank.size();
                wide = true;
                break;
            }
        if (!wide) return false;
    }
    return true;
}

int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace Norvu::Module::Popup
