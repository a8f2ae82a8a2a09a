#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Joins Arabic letters into their presentation forms (isolated, initial, medial, final and the
/// lam-alef ligatures) and reorders each "\n"-separated paragraph for display left to right.
/// A paragraph holding an Arabic or Hebrew letter is right to left, others left to right. Text
/// without right-to-left letters comes back unchanged.
std::u32string ShapeArabic(std::u32string_view logical);
/// The same on UTF-8 (invalid bytes become U+FFFD).
std::string ShapeArabic(std::string_view logicalUtf8);

/// Whether the character is an Arabic or Hebrew letter, including presentation forms.
bool IsRightToLeftLetter(char32_t c);
/// Whether any character of the paragraph is a right-to-left letter.
bool IsRightToLeftParagraph(std::u32string_view paragraph);

}  // namespace engine
