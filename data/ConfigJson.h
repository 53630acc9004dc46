#pragma once
#include <cstdint>
#include <string>

// The configuration file's record. Only AppVersion is read from the file; the others follow from it.
struct ConfigJson {
    std::string AppContentVersion = "1.0.0";
    std::string AppVersion = "1.0.0";
    int32_t AppVersionCode = 0;
    int32_t AppVersionNumber = 100000;
};
