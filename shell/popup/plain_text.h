#pragma once

#include <string>
#include <string_view>

namespace Norvu::Module::Popup {

/// `text` as it reads, with no rich-text tag taking effect: every '<' is followed by an invisible
/// word joiner, so no tag (colour, size, link) forms. For texts sent by the service; only the
/// texts of the app's own language packs may carry tags and links.
std::string PlainText(std::string_view text);

}  // namespace Norvu::Module::Popup
