#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/ConfigJson.h"

// Program-wide settings: the configuration read at start-up and the frame rate.
class GlobalSetting {
public:
    static ConfigJson ConfigData;
    static constexpr int FPS = 50;

    // Reads "config.json.android" from the content. Without the file, or with a file whose AppVersion
    // is not a version, ConfigData stays as it was (a message on stderr names the fault). The file's
    // service identities go to GameDefine.
    static void LoadConfigData();
    // The same from a text already in hand; false when the text was unusable.
    static bool LoadConfigText(const std::string& text);

    // major × 100000 + minor × 100 + patch for "major.minor.patch". Parts after the third are ignored.
    // None when there are fewer than three parts, a part is not a plain decimal integer, or the
    // number does not fit in 32 bits: callers decide what a bad version means for them.
    static std::optional<int> StringToVersionNumber(const std::string& version);
    static std::optional<int> StringArrayToVersionNumber(const std::vector<std::string>& splitVersion);
    static std::vector<std::string> SplitVersion(const std::string& version);
};
