/*
 * Reads the configuration text and turns dotted versions into integers that can be compared.
 * LoadConfigData fetches the text and LoadConfigText applies it, passing the service identities to
 * GameDefine before looking at the version, so they are taken even when the version is refused.
 * ConfigData is written only after the version has parsed, which keeps its fields in step with
 * each other.
 */
#include "data/GlobalSetting.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/GameDefine.h"
#include "platform/storage/JsonDepth.h"
#include "platform/storage/Resources.h"

ConfigJson GlobalSetting::ConfigData;

namespace {
constexpr const char* ConfigAsset = "config.json.android";

std::optional<int64_t> ParsePart(const std::string& part) {
    // Nine digits at most keep the 64-bit arithmetic here and in the version number far from
    // overflow. An empty part, as in "1..2", is refused.
    if (part.empty() || part.size() > 9) return std::nullopt;
    int64_t value = 0;
    for (const char c : part) {
        // Signs and spaces are refused as well, while leading zeros pass: "007" is 7.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
}  // namespace

// Empty parts are kept, so "1." gives "1" and "", and an empty text gives one empty part. The
// result therefore has at least one element.
std::vector<std::string> GlobalSetting::SplitVersion(const std::string& version) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<int> GlobalSetting::StringArrayToVersionNumber(const std::vector<std::string>& splitVersion) {
    if (splitVersion.size() < 3) return std::nullopt;
    const auto major = ParsePart(splitVersion[0]);
    const auto minor = ParsePart(splitVersion[1]);
    const auto patch = ParsePart(splitVersion[2]);
    if (!major || !minor || !patch) return std::nullopt;
    // "1.2.3" gives 100000 + 200 + 3 = 100203. "21475.0.0" gives 2147500000, which is above the
    // largest int and is refused on the next line.
    const int64_t number = *major * 100000 + *minor * 100 + *patch;
    if (number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

std::optional<int> GlobalSetting::StringToVersionNumber(const std::string& version) {
    return StringArrayToVersionNumber(SplitVersion(version));
}

bool GlobalSetting::LoadConfigText(const std::string& text) {
    const auto parsed = JsonDepth::Parse<nlohmann::json>(text);
    if (!parsed || !parsed->is_object()) {
        std::fprintf(stderr, "keyfall: %s is not a JSON object; using the built-in version\n", ConfigAsset);
        return false;
    }
    const nlohmann::json& json = *parsed;
    GameDefine::Load(json);
    const auto it = json.find("AppVersion");
    // A file without a version is still usable; the version already in ConfigData stays.
    if (it == json.end()) return true;
    // A version that is not a text becomes an empty one, which splits into a single part and so is
    // refused below with the same message.
    const std::string version = it->is_string() ? it->get<std::string>() : std::string();
    const auto parts = SplitVersion(version);
    const auto number = StringArrayToVersionNumber(parts);
    if (!number) {
        // JSON-escaped and cut short, so the message stays one line whatever the file holds.
        std::string shown =
            nlohmann::json(version).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
        // The dump escapes everything outside ASCII, so the cut cannot split a multi-byte
        // character.
        if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
        std::fprintf(stderr, "keyfall: %s: AppVersion %s is not major.minor.patch; keeping %s\n", ConfigAsset,
                     shown.c_str(), ConfigData.AppVersion.c_str());
        return false;
    }
    ConfigData.AppVersion = version;
    ConfigData.AppVersionNumber = *number;
    // Both parts exist, since a number comes back only for three parts or more. "1.2.3" gives
    // "1.2" here and 100000 as the version code.
    ConfigData.AppContentVersion = parts[0] + "." + parts[1];
    // The whole number fits, so its major part times 100000 does too.
    ConfigData.AppVersionCode = static_cast<int>(*ParsePart(parts[0]) * 100000);
    return true;
}

void GlobalSetting::LoadConfigData() {
    const auto text = Resources::LoadText(ConfigAsset);
    if (!text) {
        std::fprintf(stderr, "keyfall: %s is missing from %s; using the built-in version\n", ConfigAsset,
                     Resources::ContentRoot().c_str());
        return;
    }
    // The result can be ignored: a refused text has already printed its message and left
    // ConfigData alone.
    LoadConfigText(*text);
}
