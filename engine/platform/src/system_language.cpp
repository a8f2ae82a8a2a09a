/*
 * Translates between SystemLanguage values, their lower-case names and locale strings, and picks
 * the language from the environment. Detection passes the first non-empty locale variable to
 * ParseLanguage, which lowers it and tries names, then the C and POSIX locales, then a language
 * code. The name table and the enum share one order, so an index converts directly to a value and
 * back.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// The order must follow SystemLanguage exactly, as both lookups use the position as the enum
// value.
constexpr std::array kNames{
    "afrikaans", "arabic", "basque", "belarusian", "bulgarian", "catalan", "chinese", "czech", "danish", "dutch",
    "english", "estonian", "faroese", "finnish", "french", "german", "greek", "hebrew", "hungarian", "icelandic",
    "indonesian", "italian", "japanese", "korean", "latvian", "lithuanian", "norwegian", "polish", "portuguese",
    "romanian", "russian", "serbocroatian", "slovak", "slovenian", "spanish", "swedish", "thai", "turkish",
    "ukrainian", "vietnamese", "chinesesimplified", "chinesetraditional", "hindi", "unknown",
};
// Catches a missing or extra name, but not two names in swapped places.
static_assert(kNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);

// ISO 639-1 codes of the members; Chinese is decided by its region or script below.
constexpr std::pair<const char*, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian}, {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak}, {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish}, {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<SystemLanguage> ParseLocale(const std::string& locale) {
    // language[_-]region-or-script[.charset][@modifier]
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    const auto cut = base.find_first_of("_-");
    const std::string code = base.substr(0, cut);
    const std::string rest = cut == std::string::npos ? "" : base.substr(cut + 1);
    // The script is searched for anywhere in the rest, but a region counts only at its start. So
    // "zh_tw" and "zh-hant-hk" are Traditional, while "zh" and "zh-hans-hk" are Simplified. The
    // plain Chinese member is reached only by its name.
    if (code == "zh") {
        const bool traditional = rest.find("hant") != std::string::npos || rest.starts_with("tw") ||
                                 rest.starts_with("hk") || rest.starts_with("mo");
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    // The whole code has to match, so a three-letter code such as "kor" finds nothing.
    for (const auto& [iso, language] : kCodes)
        if (code == iso) return language;
    return std::nullopt;
}

}  // namespace

std::string LanguageName(SystemLanguage language) {
    // A negative value turns into a huge index and so also fails the range check, giving
    // "unknown".
    const auto index = static_cast<size_t>(language);
    return index < kNames.size() ? kNames[index] : "unknown";
}

// The text "unknown" is a valid name and yields Unknown, whereas unrecognised text yields nullopt.
std::optional<SystemLanguage> ParseLanguage(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower.empty()) return std::nullopt;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (lower == kNames[i]) return static_cast<SystemLanguage>(i);
    // Must be checked before the locale split, which would cut "c.utf-8" to "c", a code the table
    // does not have.
    if (lower == "c" || lower == "posix" || lower.starts_with("c.")) return SystemLanguage::English;
    return ParseLocale(lower);
}

SystemLanguage DetectSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (value == nullptr || *value == '\0') continue;
        // The first non-empty variable decides alone: with LC_ALL "xx_YY" and LANG "de_DE" the
        // result is Unknown, not German.
        return ParseLanguage(value).value_or(SystemLanguage::Unknown);
    }
    return SystemLanguage::English;
}

}  // namespace engine
