/*
 * Loads a song's chart on first use and keeps the parsed result for later calls. GetSong picks the
 * source, reads its text and hands it to the parser. A failure at either stage leaves song null
 * and puts the reason in lastError, so a later call starts over.
 */
#include "data/chart/SongData.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "data/chart/SongParseError.h"
#include "data/chart/SongParser.h"
#include "platform/core/TextTrim.h"
#include "platform/storage/Resources.h"

namespace {
std::optional<std::string> ReadChartFile(const std::string& path, std::string& error) {
    // A file far beyond what a chart may be is refused unread.
    std::error_code ec;
    // A failed size query is not reported here: ec is set, the check is skipped and opening the
    // file below decides.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > SongParser::kMaxChartBytes) {
        error = path + ": the chart is larger than " +
                std::to_string(SongParser::kMaxChartBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": chart not found";
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace

const Song* SongData::GetSong() {
    if (song) return song.get();
    const std::string path = chartFile.empty() ? "JSON/" + songJsonName : chartFile;
    // Preset because Resources::LoadText is given no place for a reason; ReadChartFile overwrites
    // it when it refuses a file.
    std::string error = path + ": chart not found";
    const std::optional<std::string> text =
        chartFile.empty() ? Resources::LoadText(path) : ReadChartFile(path, error);
    if (!text) {
        lastError = error;
        return nullptr;
    }
    try {
        song = std::make_shared<const Song>(SongParser::ParseSong(*text));
    } catch (const std::exception& error) {
        lastError = path + ": " + error.what();
        return nullptr;
    }
    lastError.clear();
    return song.get();
}

std::string SongData::GetSongEngTitle() const {
    // Only the first dash splits, so "02-A-B" gives "A-B".
    const size_t dash = songJsonName.find('-');
    if (dash == std::string::npos) return std::string(Trim(songJsonName));
    return std::string(Trim(std::string_view(songJsonName).substr(dash + 1)));
}
