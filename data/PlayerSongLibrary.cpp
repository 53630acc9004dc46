#include "data/PlayerSongLibrary.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "data/chart/Song.h"
#include "data/chart/SongParser.h"
#include "data/chart/midi/MidiChartConverter.h"
#include "data/chart/midi/MidiError.h"
#include "data/chart/midi/MidiFile.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// The highest id ever given out is kept here, so ids of removed songs are not reused.
constexpr const char* kLastIdFile = ".last-id";

std::optional<std::string> ReadWhole(const fs::path& path, size_t limit, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a song file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = path.string() + ": cannot read the file (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > limit) {
        error = path.string() + ": the file is larger than " + std::to_string(limit / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot read the file";
        return std::nullopt;
    }
    return text;
}

// Writes through a temporary file so a failed write never leaves half a chart behind.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int LastIdGiven(const std::string& folder, const std::vector<PlayerSongLibrary::Entry>& songs) {
    int last = PlayerSongLibrary::kFirstId - 1;
    for (const auto& song : songs) last = std::max(last, song.id);
    std::ifstream in(folder + kLastIdFile);
    int recorded = 0;
    if (in >> recorded) last = std::max(last, recorded);
    return last;
}

}  // namespace

std::string PlayerSongLibrary::Folder() {
    const std::string& data = DataFolder::Path();
    return data.empty() ? std::string() : data + "songs/";
}

std::vector<PlayerSongLibrary::Entry> PlayerSongLibrary::List() {
    std::vector<Entry> songs;
    const std::string folder = Folder();
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return songs;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        const size_t dash = name.find('-');
        if (dash == 0 || dash == std::string::npos || name.size() < 5 ||
            name.substr(name.size() - 5) != ".json")
            continue;
        const std::string digits = name.substr(0, dash);
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int id = std::stoi(digits);
        if (id < kFirstId ||
            std::any_of(songs.begin(), songs.end(), [&](const Entry& e) { return e.id == id; }))
            continue;
        songs.push_back({id, name.substr(dash + 1, name.size() - dash - 6), item.path().string()});
    }
    std::sort(songs.begin(), songs.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    return songs;
}

std::string PlayerSongLibrary::SafeTitle(const std::string& title) {
    std::string safe;
    for (const char c : title) {
        const auto u = static_cast<unsigned char>(c);
        const bool unwanted = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == '-' || c == ':' ||
                              c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        safe += unwanted ? ' ' : c;
    }
    if (safe.size() > 48) {
        size_t cut = 48;
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
        safe.resize(cut);
    }
    const size_t first = safe.find_first_not_of(" .");
    if (first == std::string::npos) return "Song";
    safe = safe.substr(first);
    safe.erase(safe.find_last_not_of(' ') + 1);
    return safe;
}

std::optional<PlayerSongLibrary::ImportResult> PlayerSongLibrary::Import(const std::string& path,
                                                                         std::string& error) {
    const std::string folder = Folder();
    if (folder.empty()) {
        error = "the data folder cannot be used, so songs cannot be added";
        return std::nullopt;
    }
    const std::optional<std::string> bytes = ReadWhole(path, kMaxFileBytes, error);
    if (!bytes) return std::nullopt;
    const std::string extension = Lower(fs::path(path).extension().string());
    const bool isMidi = extension == ".mid" || extension == ".midi";
    if (extension != ".mid" && extension != ".midi" && extension != ".json") {
        error = path + ": only .mid and .json files can be added as songs";
        return std::nullopt;
    }

    ImportResult result;
    std::string chart;
    try {
        if (isMidi) {
            MidiChartConverter::Options options;
            options.fallbackName = fs::path(path).stem().string();
            const auto converted =
                MidiChartConverter::Convert(MidiFile::Read({bytes->begin(), bytes->end()}), options);
            chart = converted.chartJson;
            result.title = converted.summary.name;
            result.summary = converted.summary.ToString();
        } else {
            const Song song = SongParser::ParseSong(*bytes);
            if (song.chordList.empty()) {
                error = path + ": the chart has no tiles to play";
                return std::nullopt;
            }
            chart = *bytes;
            result.title = song.name.empty() ? fs::path(path).stem().string() : song.name;
            result.summary = std::to_string(song.chordList.size()) + " tiles";
        }
    } catch (const std::exception& bad) {
        error = path + ": " + bad.what();
        return std::nullopt;
    }
    result.title = SafeTitle(result.title);

    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::vector<Entry> songs = List();
    for (const Entry& song : songs) {
        std::string ignored;
        if (ReadWhole(song.chartPath, kMaxFileBytes, ignored) == chart) {
            result.id = song.id;
            result.title = song.title;
            result.chartPath = song.chartPath;
            result.alreadyPresent = true;
            return result;
        }
    }
    result.id = LastIdGiven(folder, songs) + 1;
    const std::string target = folder + std::to_string(result.id) + "-" + result.title + ".json";
    if (!WriteAtomically(folder + kLastIdFile, std::to_string(result.id) + "\n") ||
        !WriteAtomically(target, chart)) {
        error = target + ": cannot write the song into the data folder";
        return std::nullopt;
    }
    result.chartPath = target;
    return result;
}
