#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// What the prefs file may hold, read in time linear in its length: the store keeps a few texts and
// integers, so a file past these bounds was written by something else and is refused whole (and kept
// aside by the store) rather than read in part. The store never writes what the reader would refuse.
class PrefsFileFormat {
public:
    static constexpr size_t MaxFileBytes = size_t{32} << 20;
    static constexpr size_t MaxKeys = 1024;
    // Values at every depth, counted as the parser meets them.
    static constexpr size_t MaxValues = 100000;

    // Empty when `text` was read into `out`; otherwise why not, fit for one line.
    static std::string Read(std::string_view text, nlohmann::ordered_json& out);
    // Empty when `values`, written as `textBytes` bytes, would be read back; otherwise why not.
    static std::string CheckWritable(const nlohmann::ordered_json& values, size_t textBytes);
    // Whether `text` is valid UTF-8 (JSON text must be).
    static bool IsUtf8(std::string_view text);
};
