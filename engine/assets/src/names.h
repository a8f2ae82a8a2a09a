#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::assets_detail {

/// Last '/'-separated segment of a resource path.
inline std::string_view FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

/// Lower-case runs of letters in a name: "Sofa_Dirt02" gives {"sofa", "dirt"}.
inline std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    std::string current;
    for (char c : name) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            current += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

/// True when `word` is `stem` or a plural or adjective form of it (dots, dusty, muddy, stained).
inline bool WordIs(std::string_view word, std::string_view stem) {
    if (!word.starts_with(stem)) return false;
    std::string_view rest = word.substr(stem.size());
    for (std::string_view suffix : {"", "s", "es", "y", "dy", "ty", "ed", "ted"})
        if (rest == suffix) return true;
    return false;
}

}  // namespace engine::assets_detail
