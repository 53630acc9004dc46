// Configuration and versions: a version number is a × 100000 + b × 100 + c of the first three parts;
// a loaded configuration's derived fields agree with its AppVersion.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "data/ConfigJson.h"
#include "data/GameDefine.h"
#include "data/GlobalSetting.h"
#include "fuzz/FuzzCheck.h"
#include "platform/storage/JsonDepth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto number = GlobalSetting::StringToVersionNumber(text)) {
        const auto parts = GlobalSetting::SplitVersion(text);
        FUZZ_CHECK(parts.size() >= 3);
        const long long expected =
            std::stoll(parts[0]) * 100000 + std::stoll(parts[1]) * 100 + std::stoll(parts[2]);
        FUZZ_CHECK(expected == *number);
    }
    GlobalSetting::ConfigData = ConfigJson{};
    GameDefine::Reset();
    // Without an AppVersion the shipped defaults stay, which are not derived from each other.
    const auto json = JsonDepth::Parse<nlohmann::json>(text);
    const bool hasVersion = json && json->is_object() && json->contains("AppVersion");
    if (GlobalSetting::LoadConfigText(text) && hasVersion) {
        const ConfigJson& config = GlobalSetting::ConfigData;
        const auto number = GlobalSetting::StringToVersionNumber(config.AppVersion);
        FUZZ_CHECK(number && *number == config.AppVersionNumber);
        const auto parts = GlobalSetting::SplitVersion(config.AppVersion);
        FUZZ_CHECK(config.AppContentVersion == parts[0] + "." + parts[1]);
        FUZZ_CHECK(config.AppVersionCode == std::stoi(parts[0]) * 100000);
    }
    return 0;
}
