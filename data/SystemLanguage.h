#pragma once
#include <string_view>

// The languages the game tells apart; everything else is Other.
enum class SystemLanguage { English, Korean, Japanese, ChineseTraditional, ChineseSimplified, Other };

// The device language, from the locale environment.
class SystemLanguageReader {
public:
    // The first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty decides;
    // English when none is.
    static SystemLanguage FromEnvironment();
    // A locale text: "ko_KR.UTF-8", "ja", "zh_TW", "zh-Hant-HK", "en_US:en" (first entry counts).
    static SystemLanguage FromLocale(std::string_view locale);
};
