#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/OrderedMap.h"
#include "data/PlayerSongLibrary.h"
#include "data/SheetData.h"
#include "data/SpinData.h"
#include "data/TileData.h"
#include "data/chart/SongData.h"
#include "platform/core/MonoSingleton.h"

// The shipped tables as lookup maps, loaded once when the manager is created and read-only after.
// A table that is missing or unreadable leaves its map empty; the others still load. Data errors
// (repeated keys, ids that are not list positions) are named on stderr; the first row of a key wins.
class GameDataManager : public MonoSingleton<GameDataManager> {
public:
    OrderedMap<int32_t, std::unique_ptr<SongData>> songs;
    OrderedMap<int32_t, LevelData> levelDataList;
    OrderedMap<int32_t, SpinData> spinDataList;
    OrderedMap<int32_t, TileData> tileDataList;

    void Awake() override;

    // EXP from `level` to the next. A level without a row gives the largest int, so it is never reached.
    int GetNextExp(int level) const;
    // The highest level a player can reach: the level of the row keyed by (row count − 1). Level rows
    // 1..N give N − 1, the last row only holding the EXP bar of the top level. Without such a row,
    // the highest level that has a row; 1 without level rows.
    int GetMaxLevel() const;

    // Convenience lookups: none for an id without a row.
    SongData* GetSong(int id) const;
    const TileData* GetTile(int id) const;

    // How many per-song (per-skin) progress entries the save record needs: one per id from 0 to the
    // highest id, at least the table size.
    // Song and skin rows with an id outside 0 to kMaxRowId - 1 are refused.
    static constexpr int32_t kMaxRowId = 100000;

    size_t SongEntryCount() const { return songEntryCount; }
    size_t TileEntryCount() const { return tileEntryCount; }

    // The loaders, each filling its map from a table already in hand.
    void SetSongData(const SongSheet& sheet);
    void SetLevelData(const LevelSheet& sheet);
    void SetSpinData(const LobbySpinSheet& sheet);
    void SetTileData(const TileSheet& sheet);

    // The player's own songs, after the built-in ones: unlocked from the start, played from their files.
    void AddPlayerSongs(const std::vector<PlayerSongLibrary::Entry>& entries);
    // Takes a removed player's song out of the table.
    void RemovePlayerSong(int id);
    // The title of a player's song; none for built-in songs, whose texts are in the localisation table.
    const std::string* GetPlayerSongTitle(int id) const;

    static std::unique_ptr<SongData> MakeSongData(const SongSheetData& row);

private:
    void GetSongData();
    void GetLevelData();
    void GetSpinData();
    void GetTileData();

    std::map<int, std::string> playerSongTitles;
    size_t songEntryCount = 0;
    size_t tileEntryCount = 0;
};
