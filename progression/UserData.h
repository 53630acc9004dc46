#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "progression/CustomTileCustomizeData.h"
#include "progression/DateTime.h"

// The player's save record and its parts. Each part writes its keys in a fixed order and reads
// leniently: a missing key, or one with a value of the wrong kind, keeps the new-record default;
// unknown keys are ignored.

struct UserCommonData {
    int32_t jewel = 80;
    int32_t gameOpenCount = 0;
    int32_t rewardAdCompleteCount = 0;

    DateTime RegisterTime() const { return DateTime::Parse(registerTime); }
    DateTime LastAccessTime() const { return DateTime::Parse(lastAccessTime); }
    DateTime CurrentAccessTime() const { return DateTime::Parse(currentAccessTime); }
    void SetRegisterTime(const DateTime& t) { registerTime = t.ToText(); }
    void SetLastAccessTime(const DateTime& t) { lastAccessTime = t.ToText(); }
    void SetCurrentAccessTime(const DateTime& t) { currentAccessTime = t.ToText(); }
    // A current access date was stored but does not read as a date (a damaged or hand-edited record).
    bool CurrentAccessTimeUnreadable() const {
        return !currentAccessTime.empty() && CurrentAccessTime() == DateTime::MinValue();
    }

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);

private:
    std::string registerTime;
    std::string lastAccessTime;
    std::string currentAccessTime;
};

struct UserTileSelectData {
    enum class SelectTileType : int32_t { Completed = 0, Custom = 1 };

    int32_t selectedTileIndex = 0;
    SelectTileType selectTileType = SelectTileType::Completed;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};
using SelectTileType = UserTileSelectData::SelectTileType;

struct UserLevelData {
    int32_t userLevel = 1;
    int32_t userExp = 0;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};

struct CustomTileData {
    std::vector<CustomTileCustomizeData> customTileList{CustomTileCustomizeData(0, {})};

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};

struct ContentUserData_Song {
    int32_t bestTier = 0;
    int32_t playCount = 0;
    // Index 0 for the slow mode, 1 for the fast mode.
    std::array<int32_t, 2> bestScore{0, 0};
    bool isUnlock = false;
    int32_t collectedPoint = 0;
    bool isFavorite = false;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
    bool operator==(const ContentUserData_Song&) const = default;
};

struct ContentUserData_CompleteTile {
    bool isUnlock = false;
    int32_t collectedPoint = 0;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};

// Per-song and per-skin progress, indexed by id. The lists grow to the size of the tables on access,
// so a record saved with fewer songs or skins gets default entries for the new ones. Stored, the songs
// below the player's own are a list by id (up to the last one with any progress) and the player's songs
// (ids from PlayerSongLibrary::kFirstId) are listed under "playerSongData" with their ids, only those
// with progress, so the record's size follows the songs played rather than the largest id. Records
// that list every song by id, as older ones do, read the same.
class ContentUserData {
public:
    // Grown to the song and tile tables of the game data.
    std::vector<ContentUserData_Song>& SongData();
    std::vector<ContentUserData_CompleteTile>& CompleteTileData();
    // Grown to at least minCount entries.
    std::vector<ContentUserData_Song>& SongData(size_t minCount);
    std::vector<ContentUserData_CompleteTile>& CompleteTileData(size_t minCount);

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);

private:
    std::vector<ContentUserData_Song> songData;
    std::vector<ContentUserData_CompleteTile> completeTileData;
};

struct UserDailyData {
    int32_t freeSpinRemainCount = 1;
    int32_t adSpinRemainCount = 5;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
};

struct UserData {
    UserCommonData commonData;
    UserTileSelectData tileSelectData;
    UserLevelData levelData;
    CustomTileData customTileData;
    ContentUserData contentData;
    UserDailyData dailyData;

    nlohmann::ordered_json ToJson() const;
    void ReadJson(const nlohmann::ordered_json& json);
    // The stored text: compact JSON.
    std::string ToText() const;
};
