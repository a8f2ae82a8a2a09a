#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Norvu::Module::Popup {

/// `format` with each "{i}" replaced by the i-th argument; other braces stay as they are.
std::string FormatIndexed(std::string_view format, std::initializer_list<std::string_view> arguments);
/// Length in 16-bit code units (a character beyond the basic plane counts two), as text fields count.
int Utf16Length(std::string_view utf8);
/// True when nothing but blanks (spaces, tabs, line breaks, no-break and ideographic spaces) is left.
bool IsBlank(std::string_view utf8);
/// Pieces of the text split at the line-feed character (an empty text is one piece).
int LineCount(std::string_view text);

}  // namespace Norvu::Module::Popup
