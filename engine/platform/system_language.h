#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The device's language, as the service hears it (see LanguageName).
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

/// Lower-case member name: "korean", "chinesetraditional", "unknown".
std::string LanguageName(SystemLanguage language);
/// A member name in any letter case ("Korean", "chinesesimplified") or a locale ("ko_KR.UTF-8",
/// "zh-TW", "zh_Hant", "ar"); nullopt when neither.
std::optional<SystemLanguage> ParseLanguage(std::string_view text);
/// From LC_ALL, LC_MESSAGES, LANG (the first set); English for "C", "POSIX" or nothing set.
SystemLanguage DetectSystemLanguage();

}  // namespace engine
