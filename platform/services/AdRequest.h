#pragma once
#include <string>
#include <utility>
#include <vector>

// What an ad load asks the network for: the audience and free-form extras such as the content rating.
struct AdRequest {
    bool tagForChildDirectedTreatment = false;
    std::vector<std::pair<std::string, std::string>> extras;

    // Sets `key`; a key given twice keeps its first place with the later value.
    void AddExtra(const std::string& key, const std::string& value) {
        for (auto& [k, v] : extras) {
            if (k == key) {
                v = value;
                return;
            }
        }
        extras.emplace_back(key, value);
    }
    // The extra's value, or empty when it was not set.
    std::string Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return v;
        return {};
    }
};
