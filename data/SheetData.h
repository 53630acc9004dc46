#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/GameDataTypes.h"

// Rows of the shipped tables. Field names are the tables' column headers.

struct SongSheetData {
    int32_t ID = 0;
    std::string Songjsonname;
    Difficulty DIFFICULTY = Difficulty::Easy;
    TagType TAGTYPE = TagType::None;
    UnlockType UNLOCKTYPE = UnlockType::Free;
    int32_t Price = 0;
    std::string Updateversion;
    int32_t Level = 0;

    static SongSheetData FromJson(const nlohmann::json& row);
    // The first key column that is missing or unreadable, or null when the row can be keyed.
    static const char* MissingKey(const nlohmann::json& row);
};

struct LevelSheetData {
    int32_t Level = 0;
    int32_t Nextexp = 0;
    RewardType REWARDTYPE1 = RewardType::None;
    int32_t Rewardamount1 = 0;
    RewardType REWARDTYPE2 = RewardType::None;
    int32_t Rewardamount2 = 0;

    static LevelSheetData FromJson(const nlohmann::json& row);
    // The first key column that is missing or unreadable, or null when the row can be keyed.
    static const char* MissingKey(const nlohmann::json& row);
};

struct LobbySpinSheetData {
    int32_t Spintype = 0;
    int32_t Spinno = 0;
    RewardType REWARDTYPE = RewardType::None;
    int32_t Rewardamount = 0;
    float Prob = 0;

    static LobbySpinSheetData FromJson(const nlohmann::json& row);
    // The first key column that is missing or unreadable, or null when the row can be keyed.
    static const char* MissingKey(const nlohmann::json& row);
};

struct TileSheetData {
    int32_t ID = 0;
    std::string Tilename;
    TagType TAGTYPE = TagType::None;
    UnlockType UNLOCKTYPE = UnlockType::Free;
    int32_t Price = 0;
    std::string Shadowcolor;
    std::string Longtilecolor;

    static TileSheetData FromJson(const nlohmann::json& row);
    // The first key column that is missing or unreadable, or null when the row can be keyed.
    static const char* MissingKey(const nlohmann::json& row);
};

struct LocalizingSheetData {
    std::string Key;
    std::string En;
    std::string Ko;
    std::string Jp;

    static LocalizingSheetData FromJson(const nlohmann::json& row);
    // The first key column that is missing or unreadable, or null when the row can be keyed.
    static const char* MissingKey(const nlohmann::json& row);
};

// A table asset: a JSON object whose "dataArray" holds the rows in table order. Cells may be
// numbers or numeric texts; enumeration cells may also be the value's name ("Jewel", "None").
template <class Row>
struct SheetAsset {
    std::vector<Row> dataArray;

    // None when the asset is missing or is not a JSON object; an object without "dataArray" gives
    // an empty table. Entries of the array that are not objects, and rows whose key column (ID, Level,
    // Spintype and Spinno, Key) cannot be read, are skipped, each said in one line naming `assetName`.
    static std::optional<SheetAsset> Parse(const std::string& text, const std::string& assetName = "table");
    static std::optional<SheetAsset> Load(const std::string& assetName);
};

using SongSheet = SheetAsset<SongSheetData>;
using LevelSheet = SheetAsset<LevelSheetData>;
using LobbySpinSheet = SheetAsset<LobbySpinSheetData>;
using TileSheet = SheetAsset<TileSheetData>;
using LocalizingSheet = SheetAsset<LocalizingSheetData>;

extern template struct SheetAsset<SongSheetData>;
extern template struct SheetAsset<LevelSheetData>;
extern template struct SheetAsset<LobbySpinSheetData>;
extern template struct SheetAsset<TileSheetData>;
extern template struct SheetAsset<LocalizingSheetData>;
