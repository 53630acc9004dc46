/*
 * Turns the shipped sheets into keyed maps and answers lookups from them. Awake loads each sheet
 * and passes it to its setter, which clears the map and refills it row by row. The player's own
 * songs share the song map, and SetSongData empties that map, so they have to be added after it.
 * The entry counts are stored beside the maps and must be worked out again whenever songs or tiles
 * change.
 */
#include "data/GameDataManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "data/GlobalSetting.h"
#include "data/PlayerSongLibrary.h"

namespace {
void DataError(const char* table, const char* what, long long key) {
    std::fprintf(stderr, "keyfall: %s: %s %lld\n", table, what, key);
}

// A failed load becomes an empty sheet, so the setters need no failure path and simply leave an
// empty map. The move hands the rows on without copying them.
template <class Sheet>
Sheet LoadOrEmpty(const char* assetName) {
    auto sheet = Sheet::Load(assetName);
    if (!sheet) return Sheet{};
    return std::move(*sheet);
}

// Song and skin ids index the save record's lists, which grow to the highest id: an id of two
// billion would make every start build a list of that length.
bool IdInRange(int32_t id) {
    return id >= 0 && id < GameDataManager::kMaxRowId;
}

// One entry per id 0..highest, at least `count`.
template <class Map>
size_t EntryCount(const Map& map) {
    // Ids 0, 1 and 5 give 6, not 3, because a list indexed by id must reach slot 5. Negative ids
    // are passed over, as the cast would turn them into huge sizes. An empty map gives 0.
    size_t count = map.Count();
    for (const auto& [id, value] : map) {
        if (id >= 0) count = std::max(count, static_cast<size_t>(id) + 1);
    }
    return count;
}
}  // namespace

void GameDataManager::Awake() {
    GetSongData();
    GetLevelData();
    GetSpinData();
    GetTileData();
}

void GameDataManager::GetSongData() {
    SetSongData(LoadOrEmpty<SongSheet>("Sheets/SongSheet"));
    AddPlayerSongs(PlayerSongLibrary::List());
}
void GameDataManager::GetLevelData() {
    SetLevelData(LoadOrEmpty<LevelSheet>("Sheets/LevelSheet"));
}
void GameDataManager::GetSpinData() {
    SetSpinData(LoadOrEmpty<LobbySpinSheet>("Sheets/LobbySpinSheet"));
}
void GameDataManager::GetTileData() {
    SetTileData(LoadOrEmpty<TileSheet>("Sheets/TileSheet"));
}

std::unique_ptr<SongData> GameDataManager::MakeSongData(const SongSheetData& row) {
    auto song = std::make_unique<SongData>();
    song->id = row.ID;
    song->songJsonName = row.Songjsonname;
    song->difficulty = row.DIFFICULTY;
    song->tag = row.TAGTYPE;
    song->unlock = row.UNLOCKTYPE;
    song->price = row.Price;
    // A song without a readable version counts as part of the first release.
    song->updateVersion = GlobalSetting::StringToVersionNumber(row.Updateversion).value_or(0);
    song->unlockLevel = row.Level;
    return song;
}

void GameDataManager::SetSongData(const SongSheet& sheet) {
    songs.Clear();
    // The titles go with their songs; a title left behind would make GetPlayerSongTitle answer for
    // a song that is no longer in the table.
    playerSongTitles.clear();
    for (const auto& row : sheet.dataArray) {
        if (!IdInRange(row.ID)) {
            DataError("SongSheet", "song id out of range, row skipped:", row.ID);
            continue;
        }
        if (!songs.Add(row.ID, MakeSongData(row))) DataError("SongSheet", "repeated song id", row.ID);
    }
    songEntryCount = EntryCount(songs);
    // The two counts agree only when the ids run from 0 without a gap. Ids 0, 1 and 3 make 4
    // entries for 3 songs, and 3 is reported as the highest. The subtraction cannot wrap, since a
    // count that differs is larger than the map's and so at least 1.
    if (songEntryCount != songs.Count())
        DataError("SongSheet", "song ids skip numbers; highest id", songEntryCount - 1);
}

void GameDataManager::SetLevelData(const LevelSheet& sheet) {
    levelDataList.Clear();
    for (const auto& row : sheet.dataArray) {
        LevelData level;
        level.level = row.Level;
        level.nextExp = row.Nextexp;
        for (const RewardData reward : {RewardData(row.REWARDTYPE1, row.Rewardamount1),
                                        RewardData(row.REWARDTYPE2, row.Rewardamount2)}) {
            // Unused reward columns are dropped here, so code that reads the list meets only real
            // rewards.
            if (reward.rewardType != RewardType::None) level.rewards.push_back(reward);
        }
        if (!levelDataList.Add(row.Level, std::move(level)))
            DataError("LevelSheet", "repeated level", row.Level);
    }
}

void GameDataManager::SetSpinData(const LobbySpinSheet& sheet) {
    spinDataList.Clear();
    for (const auto& row : sheet.dataArray) {
        // Several rows share one spin type. The first creates the SpinData, and every row, that
        // first one included, then adds its slot, so Find has an entry to return.
        if (!spinDataList.ContainsKey(row.Spintype)) spinDataList.Add(row.Spintype, SpinData{});
        spinDataList.Find(row.Spintype)->AddSlot(row);
    }
}

void GameDataManager::SetTileData(const TileSheet& sheet) {
    tileDataList.Clear();
    for (const auto& row : sheet.dataArray) {
        if (!IdInRange(row.ID)) {
            DataError("TileSheet", "tile id out of range, row skipped:", row.ID);
            continue;
        }
        if (tileDataList.ContainsKey(row.ID)) continue;
        tileDataList.Add(row.ID, TileData(row));
    }
    tileEntryCount = EntryCount(tileDataList);
    if (tileEntryCount != tileDataList.Count())
        DataError("TileSheet", "tile ids skip numbers; highest id", tileEntryCount - 1);
}

void GameDataManager::AddPlayerSongs(const std::vector<PlayerSongLibrary::Entry>& entries) {
    for (const auto& entry : entries) {
        auto song = std::make_unique<SongData>();
        song->id = entry.id;
        // Id 7 with the title "Dawn" gives "7-Dawn".
        song->songJsonName = std::to_string(entry.id) + "-" + entry.title;
        song->chartFile = entry.chartPath;
        song->difficulty = Difficulty::Normal;
        song->tag = TagType::None;
        song->unlock = UnlockType::Free;
        song->unlockLevel = 0;
        if (!songs.Add(entry.id, std::move(song))) DataError("songs folder", "repeated song id", entry.id);
        playerSongTitles[entry.id] = entry.title;
    }
    // Counted again because the ids added may lie above the highest one in the sheet.
    songEntryCount = EntryCount(songs);
}

void GameDataManager::RemovePlayerSong(int id) {
    // Only a player's song has a title, so the id of a built-in song erases nothing and stops
    // here, leaving the shipped table untouched.
    if (!playerSongTitles.erase(id)) return;
    // The map owns the SongData, so a pointer taken earlier from GetSong for this id must not be
    // used after this.
    songs.Remove(id);
    songEntryCount = EntryCount(songs);
}

const std::string* GameDataManager::GetPlayerSongTitle(int id) const {
    const auto found = playerSongTitles.find(id);
    return found == playerSongTitles.end() ? nullptr : &found->second;
}

int GameDataManager::GetNextExp(int level) const {
    if (const LevelData* row = levelDataList.Find(level)) return row->nextExp;
    return std::numeric_limits<int>::max();
}

int GameDataManager::GetMaxLevel() const {
    if (levelDataList.Empty()) return 1;
    // Levels 1 to 30 give key 29 and the answer 29. Levels 10, 20 and 30 give key 2, which has no
    // row, so the scan below answers 30. A single row for level 1 gives key 0 and also falls
    // through, to 1.
    const int key = static_cast<int>(levelDataList.Count()) - 1;
    if (const LevelData* row = levelDataList.Find(key)) return row->level;
    int highest = std::numeric_limits<int>::min();
    for (const auto& [level, data] : levelDataList) highest = std::max(highest, level);
    return highest;
}

// The map keeps ownership. The pointer is not const, so a change made through it changes the
// table's own song, and it holds only until that song is removed or the songs are loaded again.
SongData* GameDataManager::GetSong(int id) const {
    const auto* song = songs.Find(id);
    return song ? song->get() : nullptr;
}

const TileData* GameDataManager::GetTile(int id) const {
    return tileDataList.Find(id);
}
