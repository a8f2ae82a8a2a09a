/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 reads a lead byte, gathers its
 * continuation bytes and validates the result; EncodeUtf8 appends code points one by one through
 * AppendUtf8. Neither direction fails: bad input turns into kReplacement and the work goes on.
 */
#include "engine/text/utf8.h"

namespace engine {

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    // Each step consumes at least one byte and pushes one code point, so this is enough for the
    // whole output.
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is rejected
        // as overlong.
        char32_t minimum = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2, c = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3, c = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4, c = b0 & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a value no sequence starts with.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = i + length <= n;
        for (int k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Six bits per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
                c = (c << 6) | (b & 0x3F);
            }
        }
        if (!ok || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips the lead byte alone, so C3 41 yields a replacement and then a intact 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // The replacement then takes the three-byte branch below.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example 0xE9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace engine
