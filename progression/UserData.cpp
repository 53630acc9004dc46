/*
 * Turns the player's save record into JSON and back, one part at a time. UserData nests each part
 * under its own key, and on reading hands a part only the object found there, so a part that is
 * absent stays as it was. Reading writes over the fields in place, so the defaults apply only when
 * the record read into is a new one. Progress lists use the position as the id, except that the
 * player's own songs are stored apart with their ids written out.
 */
#include "progression/UserData.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/PlayerSongLibrary.h"
#include "progression/RecordJson.h"

using Json = nlohmann::ordered_json;
using RecordJson::Read;

Json UserCommonData::ToJson() const {
    Json json = Json::object();
    json["jewel"] = jewel;
    json["gameOpenCount"] = gameOpenCount;
    json["rewardAdCompleteCount"] = rewardAdCompleteCount;
    json["registerTime"] = registerTime;
    json["lastAccessTime"] = lastAccessTime;
    json["currentAccessTime"] = currentAccessTime;
    return json;
}

void UserCommonData::ReadJson(const Json& json) {
    Read(json, "jewel", jewel);
    Read(json, "gameOpenCount", gameOpenCount);
    Read(json, "rewardAdCompleteCount", rewardAdCompleteCount);
    // The dates are taken as text without being parsed, so a damaged one survives the reading and
    // CurrentAccessTimeUnreadable can tell it from an absent one.
    Read(json, "registerTime", registerTime);
    Read(json, "lastAccessTime", lastAccessTime);
    Read(json, "currentAccessTime", currentAccessTime);
}

Json UserTileSelectData::ToJson() const {
    Json json = Json::object();
    json["selectedTileIndex"] = selectedTileIndex;
    json["selectTileType"] = static_cast<int32_t>(selectTileType);
    return json;
}

void UserTileSelectData::ReadJson(const Json& json) {
    Read(json, "selectedTileIndex", selectedTileIndex);
    RecordJson::ReadEnum(json, "selectTileType", selectTileType);
}

Json UserLevelData::ToJson() const {
    Json json = Json::object();
    json["userLevel"] = userLevel;
    json["userExp"] = userExp;
    return json;
}

void UserLevelData::ReadJson(const Json& json) {
    Read(json, "userLevel", userLevel);
    Read(json, "userExp", userExp);
}

Json CustomTileData::ToJson() const {
    Json list = Json::array();
    for (const auto& slot : customTileList) list.push_back(slot.ToJson());
    Json json = Json::object();
    json["customTileList"] = std::move(list);
    return json;
}

void CustomTileData::ReadJson(const Json& json) {
    const Json* list = RecordJson::Array(json, "customTileList");
    // Without a stored list the present slots stay; a list that is there but empty goes on and
    // gets the single first slot below.
    if (!list) return;
    std::vector<CustomTileCustomizeData> slots;
    for (const auto& entry : *list) {
        // The slot is made with its place in the list (0, 1, 2 and so on), then the stored fields
        // are read over it.
        CustomTileCustomizeData slot(static_cast<int32_t>(slots.size()), {});
        slot.ReadJson(entry);
        slots.push_back(std::move(slot));
    }
    // Every player owns at least the first slot; an empty stored list would leave nothing to edit.
    if (slots.empty()) slots.emplace_back(0, std::vector<uint8_t>{});
    // The list was built aside, so the slots held before are replaced as a whole and never mixed
    // with the stored ones.
    customTileList = std::move(slots);
}

Json ContentUserData_Song::ToJson() const {
    Json json = Json::object();
    json["bestTier"] = bestTier;
    json["playCount"] = playCount;
    json["bestScore"] = Json::array({bestScore[0], bestScore[1]});
    json["isUnlock"] = isUnlock;
    json["collectedPoint"] = collectedPoint;
    json["isFavorite"] = isFavorite;
    return json;
}

void ContentUserData_Song::ReadJson(const Json& json) {
    Read(json, "bestTier", bestTier);
    Read(json, "playCount", playCount);
    // Only positions present on both sides are read: a stored list of one entry sets the first
    // score and keeps the second, and a third entry is ignored.
    if (const Json* scores = RecordJson::Array(json, "bestScore")) {
        // Read entry by entry through a one-key object so the same range checks apply.
        for (size_t i = 0; i < bestScore.size() && i < scores->size(); ++i) {
            Read(Json{{"v", (*scores)[i]}}, "v", bestScore[i]);
        }
    }
    Read(json, "isUnlock", isUnlock);
    Read(json, "collectedPoint", collectedPoint);
    Read(json, "isFavorite", isFavorite);
}

Json ContentUserData_CompleteTile::ToJson() const {
    Json json = Json::object();
    json["isUnlock"] = isUnlock;
    json["collectedPoint"] = collectedPoint;
    return json;
}

void ContentUserData_CompleteTile::ReadJson(const Json& json) {
    Read(json, "isUnlock", isUnlock);
    Read(json, "collectedPoint", collectedPoint);
}

// Only ever grows the list. Growing may move the entries, so a reference to one of them must not
// be kept across a call that can enlarge the list.
std::vector<ContentUserData_Song>& ContentUserData::SongData(size_t minCount) {
    if (songData.size() < minCount) songData.resize(minCount);
    return songData;
}

std::vector<ContentUserData_CompleteTile>& ContentUserData::CompleteTileData(size_t minCount) {
    if (completeTileData.size() < minCount) completeTileData.resize(minCount);
    return completeTileData;
}

std::vector<ContentUserData_Song>& ContentUserData::SongData() {
    return SongData(GameDataManager::Instance()->SongEntryCount());
}

std::vector<ContentUserData_CompleteTile>& ContentUserData::CompleteTileData() {
    return CompleteTileData(GameDataManager::Instance()->TileEntryCount());
}

namespace {
template <class T>
Json ListToJson(const std::vector<T>& list) {
    Json json = Json::array();
    for (const auto& entry : list) json.push_back(entry.ToJson());
    return json;
}

template <class T>
void ReadList(const Json& json, const char* key, std::vector<T>& into) {
    const Json* list = RecordJson::Array(json, key);
    // A missing list leaves the target alone, while a stored empty list does clear it.
    if (!list) return;
    into.clear();
    for (const auto& entry : *list) {
        // One item is added for each stored entry, because the position is the id; leaving one out
        // would shift the ids of all that follow.
        T item;
        item.ReadJson(entry);
        into.push_back(item);
    }
}

constexpr size_t kFirstPlayerSong = PlayerSongLibrary::kFirstId;
}  // namespace

Json ContentUserData::ToJson() const {
    // The measure of no progress: the comparison covers every field, so a song that is merely a
    // favourite is still stored.
    const ContentUserData_Song untouched;
    // Only the untouched tail is cut, as a gap in the middle must keep its place. With progress on
    // id 2 alone, listed ends at 3 and ids 0, 1 and 2 are written.
    size_t listed = std::min(songData.size(), kFirstPlayerSong);
    while (listed > 0 && songData[listed - 1] == untouched) --listed;
    Json songs = Json::array();
    for (size_t id = 0; id < listed; ++id) songs.push_back(songData[id].ToJson());
    Json playerSongs = Json::array();
    for (size_t id = kFirstPlayerSong; id < songData.size(); ++id) {
        if (songData[id] == untouched) continue;
        Json entry = Json::object();
        entry["id"] = static_cast<int32_t>(id);
        // Kept in a variable because items() only refers to the object; a temporary in the loop
        // header could be gone before the loop runs.
        const Json fields = songData[id].ToJson();
        for (const auto& [key, value] : fields.items()) entry[key] = value;
        playerSongs.push_back(std::move(entry));
    }
    Json json = Json::object();
    json["songData"] = std::move(songs);
    json["completeTileData"] = ListToJson(completeTileData);
    if (!playerSongs.empty()) json["playerSongData"] = std::move(playerSongs);
    return json;
}

void ContentUserData::ReadJson(const Json& json) {
    // This must come before the player's songs: ReadList clears songData, and would wipe entries
    // already placed by id.
    ReadList(json, "songData", songData);
    ReadList(json, "completeTileData", completeTileData);
    const Json* playerSongs = RecordJson::Array(json, "playerSongData");
    if (!playerSongs) return;
    for (const Json& entry : *playerSongs) {
        // An entry that is no object or has no readable id keeps -1 and is passed over by the
        // range check.
        int32_t id = -1;
        if (entry.is_object()) Read(entry, "id", id);
        // Ids a song could not have are passed over: a damaged entry must not grow the list without end.
        if (id < static_cast<int32_t>(kFirstPlayerSong) || id >= GameDataManager::kMaxRowId) continue;
        const auto index = static_cast<size_t>(id);
        // Ids between the old end and this one get default entries, the same ones ToJson leaves
        // out.
        if (songData.size() <= index) songData.resize(index + 1);
        // Reset first, so an id that is listed twice, or also stands in songData, ends with the
        // last entry's fields alone instead of a mixture.
        songData[index] = ContentUserData_Song{};
        songData[index].ReadJson(entry);
    }
}

Json UserDailyData::ToJson() const {
    Json json = Json::object();
    json["freeSpinRemainCount"] = freeSpinRemainCount;
    json["adSpinRemainCount"] = adSpinRemainCount;
    return json;
}

void UserDailyData::ReadJson(const Json& json) {
    Read(json, "freeSpinRemainCount", freeSpinRemainCount);
    Read(json, "adSpinRemainCount", adSpinRemainCount);
}

Json UserData::ToJson() const {
    Json json = Json::object();
    json["commonData"] = commonData.ToJson();
    json["tileSelectData"] = tileSelectData.ToJson();
    json["levelData"] = levelData.ToJson();
    json["customTileData"] = customTileData.ToJson();
    json["contentData"] = contentData.ToJson();
    json["dailyData"] = dailyData.ToJson();
    return json;
}

void UserData::ReadJson(const Json& json) {
    if (const Json* part = RecordJson::Object(json, "commonData")) commonData.ReadJson(*part);
    if (const Json* part = RecordJson::Object(json, "tileSelectData")) tileSelectData.ReadJson(*part);
    if (const Json* part = RecordJson::Object(json, "levelData")) levelData.ReadJson(*part);
    if (const Json* part = RecordJson::Object(json, "customTileData")) customTileData.ReadJson(*part);
    if (const Json* part = RecordJson::Object(json, "contentData")) contentData.ReadJson(*part);
    if (const Json* part = RecordJson::Object(json, "dailyData")) dailyData.ReadJson(*part);
}

std::string UserData::ToText() const {
    return ToJson().dump();
}
