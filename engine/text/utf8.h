#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes UTF-8; malformed, overlong or surrogate sequences become U+FFFD, one per bad byte.
std::u32string DecodeUtf8(std::string_view utf8);
/// Encodes code points; values that are not scalar values become U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
