/*
 * Points Resources at a content folder, then tests its tables, its configuration and the chart of
 * each song row, stopping at the first failure. The helpers return the problem as text, so success
 * is nullopt from CheckTable and an empty string from ChartProblem. The song rows read in the
 * table pass are kept, because the chart pass takes its file names from them.
 */
#include "gameplay/ContentCheck.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/GlobalSetting.h"
#include "data/SheetData.h"
#include "platform/storage/Resources.h"

namespace {
// 64 shifted left by 20 bits is 67,108,864 bytes; a file of exactly that size still passes, and
// the message shifts back to print 64.
constexpr uintmax_t kMaxChartBytes = 64u << 20;
constexpr const char* kTables[] = {"Sheets/SongSheet", "Sheets/LevelSheet", "Sheets/LobbySpinSheet",
                                   "Sheets/TileSheet", "Sheets/LocalizingSheet"};

// The table's rows, or the reason it cannot be used.
std::optional<std::string> CheckTable(const std::string& asset, nlohmann::json& rows) {
    const auto text = Resources::LoadText(asset);
    if (!text) return asset + ".json is missing";
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        const auto it = json.is_object() ? json.find("dataArray") : json.end();
        // The object test comes first, so for any other JSON value the placeholder iterator is
        // never dereferenced.
        if (!json.is_object() || it == json.end() || !it->is_array())
            return asset + ".json has no \"dataArray\" list of rows";
        rows = *it;
    } catch (const nlohmann::json::exception& e) {
        return asset + ".json is not valid JSON (" + e.what() + ")";
    }
    return std::nullopt;
}

// Why the chart asset cannot be a chart, judged by its size and first byte; empty when it may be.
std::string ChartProblem(const std::string& asset) {
    const std::string file = Resources::FindFile(asset, {".json", ".txt"});
    if (file.empty()) return "chart not found";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return "chart cannot be read";
    if (size > kMaxChartBytes) return "chart is larger than " + std::to_string(kMaxChartBytes >> 20) + " MB";
    std::ifstream in(file, std::ios::binary);
    char c = 0;
    while (in.get(c) && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
    }
    // A failed stream here means that no byte other than blanks was found; the size picks the
    // message.
    if (!in) return size == 0 ? "chart is empty" : "chart cannot be read";
    if (c != '{') return "chart is not a JSON object";
    return {};
}
}  // namespace

std::string ContentCheck::UseFolder(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "content folder " + folder + " does not exist";
    // The checks below load through Resources, so the root has to change before them; a folder
    // that does not exist returns earlier and leaves the previous root in place.
    Resources::SetContentRoot(folder);
    auto fail = [&folder](const std::string& what) { return "content folder " + folder + ": " + what; };

    nlohmann::json songRows;
    for (const char* table : kTables) {
        nlohmann::json rows;
        if (auto error = CheckTable(table, rows)) return fail(*error);
        // Rows of the other tables are dropped once their shape has been checked.
        if (std::string(table) == "Sheets/SongSheet") songRows = std::move(rows);
    }
    const auto config = Resources::LoadText("config.json.android");
    if (!config) return fail("config.json.android is missing");
    if (!GlobalSetting::LoadConfigText(*config)) return fail("config.json.android cannot be read");

    // Charts are parsed when a song is first played: here only their size and first byte are
    // checked, so a folder of thousands of songs starts at once.
    for (const auto& row : songRows) {
        if (!row.is_object()) return fail("Sheets/SongSheet.json has a row that is not an object");
        const SongSheetData song = SongSheetData::FromJson(row);
        if (const std::string problem = ChartProblem("JSON/" + song.Songjsonname); !problem.empty())
            return fail("chart JSON/" + song.Songjsonname + " of song " + std::to_string(song.ID) + ": " +
                        problem);
    }
    return {};
}
