/*
 * Copies text and puts an invisible word joiner (U+2060) after each '<', so "<b>" no longer
 * contains the sequence "<b".
 */
#include "shell/popup/plain_text.h"

namespace Norvu::Module::Popup {

namespace {

constexpr std::string_view kWordJoiner = "\u2060";

}  // namespace

std::string PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out.append(kWordJoiner);
    }
    return out;
}

}  // namespace Norvu::Module::Popup
