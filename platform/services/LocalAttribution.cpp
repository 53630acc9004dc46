/*
 * Checks the developer key and, on the first valid start, writes a small JSON record of the
 * install. The existence of that file is the only memory between runs: once it is there, Start
 * leaves it untouched. The application and customer ids must therefore be set before Start, since
 * later values do not reach the record.
 */
#include "platform/services/LocalAttribution.h"

#include "platform/storage/AtomicFile.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/JsonlAnalytics.h"

namespace fs = std::filesystem;

LocalAttribution::LocalAttribution(std::string folder) : folder_(std::move(folder)) {}

bool LocalAttribution::ValidKey(const std::string& key) {
    if (key.size() != 22) return false;
    // The unsigned type matters: isalnum is undefined for the negative values a plain char can
    // hold.
    for (const unsigned char c : key)
        if (!std::isalnum(c)) return false;
    return true;
}

std::string LocalAttribution::filePath() const {
    return (fs::path(folder_) / "attribution.json").string();
}

void LocalAttribution::Start(const std::string& developerKey, const std::string& callbackReceiver) {
    (void)callbackReceiver;  // no answers come on the desktop
    if (developerKey.empty()) return;
    if (!ValidKey(developerKey)) {
        std::fprintf(stderr,
                     "keyfall: the attribution key in the configuration is not 22 letters and digits; "
                     "attribution is off\n");
        return;
    }
    // Set before the record is written, so attribution counts as started even if the file cannot
    // be saved.
    started_ = true;
    std::error_code ec;
    if (fs::exists(filePath(), ec)) return;
    // The ordered variant keeps the fields in the order they are set below.
    nlohmann::ordered_json record;
    record["appId"] = appId_;
    record["customerUserId"] = customerUserId_;
    record["installTime"] = JsonlAnalytics::NowIso8601();  // the analytics log's time format
    record["source"] = "organic";
    // Written aside and renamed, so a start cut short leaves no half record that later starts read.
    fs::create_directories(folder_, ec);
    // A true result means failure. A folder that could not be created also shows up here, because
    // its own error code is not examined.
    if (AtomicFile::Write(filePath(), record.dump(2) + "\n"))
        std::fprintf(stderr, "keyfall: could not record the install in %s\n", filePath().c_str());
}
