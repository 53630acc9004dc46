/*
 * Reduces a locale text to one of the languages the game knows. It cuts the text down to its first
 * entry, drops the encoding and modifier, lower-cases the rest and compares the leading language
 * code; only Chinese needs the later parts too.
 */
#include "data/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {
std::string Lower(std::string_view s) {
    std::string out;
    // tolower is undefined for negative values, which a plain char can hold; hence the unsigned
    // cast.
    for (const char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}
}  // namespace

SystemLanguage SystemLanguageReader::FromLocale(std::string_view locale) {
    // LANGUAGE may list several languages by preference.
    locale = locale.substr(0, locale.find(':'));
    // The encoding and modifier do not matter.
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string tag = Lower(locale);
    const std::string language = tag.substr(0, tag.find_first_of("_-"));
    if (language.empty() || language == "c" || language == "posix" || language == "en")
        return SystemLanguage::English;
    if (language == "ko") return SystemLanguage::Korean;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "zh") {
        // A bare "zh" has nothing after the code, and substr past its end would throw.
        const std::string rest =
            language.size() < tag.size() ? tag.substr(language.size() + 1) : std::string();
        const auto has = [&](std::string_view part) {
            size_t start = 0;
            while (start <= rest.size()) {
                const size_t end = rest.find_first_of("_-", start);
                if (rest.substr(start, end - start) == part) return true;
                if (end == std::string::npos) break;
                start = end + 1;
            }
            return false;
        };
        // The script outranks the region: "zh-Hans-HK" is simplified although "hk" alone means
        // traditional.
        if (has("hant")) return SystemLanguage::ChineseTraditional;
        if (has("hans")) return SystemLanguage::ChineseSimplified;
        if (has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Other;
}

SystemLanguage SystemLanguageReader::FromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Once a variable has a value, the later ones are not consulted, even if it yields Other.
        if (const char* value = std::getenv(name); value && *value) return FromLocale(value);
    }
    return SystemLanguage::English;
}
