#include "gameplay/ContentCheck.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/GameDataManager.h"
#include "data/GlobalSetting.h"
#include "data/SheetData.h"
#include "data/chart/SongData.h"
#include "platform/storage/Resources.h"

namespace {
constexpr const char* kTables[] = {"Sheets/SongSheet", "Sheets/LevelSheet", "Sheets/LobbySpinSheet",
                                   "Sheets/TileSheet", "Sheets/LocalizingSheet"};

// The table's rows, or the reason it cannot be used.
std::optional<std::string> CheckTable(const std::string& asset, nlohmann::json& rows) {
    const auto text = Resources::LoadText(asset);
    if (!text) return asset + ".json is missing";
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        const auto it = json.is_object() ? json.find("dataArray") : json.end();
        if (!json.is_object() || it == json.end() || !it->is_array())
            return asset + ".json has no \"dataArray\" list of rows";
        rows = *it;
    } catch (const nlohmann::json::exception& e) {
        return asset + ".json is not valid JSON (" + e.what() + ")";
    }
    return std::nullopt;
}
}  // namespace

std::string ContentCheck::UseFolder(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "content folder " + folder + " does not exist";
    Resources::SetContentRoot(folder);
    auto fail = [&folder](const std::string& what) { return "content folder " + folder + ": " + what; };

    nlohmann::json songRows;
    for (const char* table : kTables) {
        nlohmann::json rows;
        if (auto error = CheckTable(table, rows)) return fail(*error);
        if (std::string(table) == "Sheets/SongSheet") songRows = std::move(rows);
    }
    const auto config = Resources::LoadText("config.json.android");
    if (!config) return fail("config.json.android is missing");
    if (!GlobalSetting::LoadConfigText(*config)) return fail("config.json.android cannot be read");

    for (const auto& row : songRows) {
        if (!row.is_object()) return fail("Sheets/SongSheet.json has a row that is not an object");
        const std::unique_ptr<SongData> song = GameDataManager::MakeSongData(SongSheetData::FromJson(row));
        if (!song->GetSong())
            return fail("chart JSON/" + song->songJsonName + " of song " + std::to_string(song->id) + ": " +
                        song->LastError());
    }
    return {};
}
