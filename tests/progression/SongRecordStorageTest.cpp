/*
 * Checks which song entries reach the record stored under "UserData" in Prefs, and how a text in a
 * denser or faulty shape is read back. Each test puts its text in Prefs before it first asks for
 * PlayerDataManager, because the manager takes its data from there without a separate load call.
 * The first test then saves and restarts several times to compare the texts.
 */
#include <string>

#include "data/PlayerSongLibrary.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {
using Json = nlohmann::ordered_json;

constexpr const char* kUntouchedEntry =
    R"({"bestTier":0,"playCount":0,"bestScore":[0,0],"isUnlock":false,"collectedPoint":0,"isFavorite":false})";

// A record as the game wrote it before player songs were stored by id: one entry for every id up to
// the largest, player song 1000 included.
std::string DenseRecord() {
    Json songs = Json::array();
    for (int id = 0; id <= 1000; ++id) songs.push_back(Json::parse(kUntouchedEntry));
    // Only songs 2 and 1000 differ from the untouched entry, one on each side of the first player
    // song id.
    songs[2]["isFavorite"] = true;
    songs[2]["isUnlock"] = true;
    songs[1000] = Json::parse(
        R"({"bestTier":3,"playCount":4,"bestScore":[512,0],"isUnlock":true,"collectedPoint":0,"isFavorite":true})");
    Json record = Json::parse(R"({"commonData":{"jewel":95,"currentAccessTime":"2024-03-10 08:00:00"}})");
    record["contentData"] = {{"songData", songs}, {"completeTileData", Json::array({{{"isUnlock", true}}})}};
    return record.dump();
}

class ProgressionSongRecordStorage : public ProgressionFixture {
protected:
    // The reference points into the record of the current manager and ends with it, so a list
    // needed after SaveAndRestart has to be copied.
    std::vector<ContentUserData_Song>& Songs(size_t count) {
        return PlayerDataManager::Instance()->userData.contentData.SongData(count);
    }
    // The save has to come before the shutdown, which destroys the manager; the next Instance()
    // then builds a new one from the stored text.
    PlayerDataManager* SaveAndRestart() {
        EXPECT_TRUE(PlayerDataManager::Instance()->SaveData());
        Runtime::Get().Shutdown();
        return PlayerDataManager::Instance();
    }
};
}  // namespace

TEST_F(ProgressionSongRecordStorage, RecordListingEverySongLoadsExactlyAndIsStoredByWhatWasPlayed) {
    const std::string dense = DenseRecord();
    // An untouched entry has 101 characters, so 1001 of them pass 100000.
    ASSERT_GT(dense.size(), 100000u);
    Prefs::SetString("UserData", dense);
    const std::vector<ContentUserData_Song> loaded = Songs(0);
    ASSERT_EQ(loaded.size(), 1001u);
    EXPECT_TRUE(loaded[2].isFavorite);
    EXPECT_EQ(loaded[1000].bestScore[0], 512);
    EXPECT_EQ(PlayerDataManager::Instance()->GetJewelCount(), 95);

    SaveAndRestart();
    const std::string stored = Prefs::GetString("UserData");
    EXPECT_LT(stored.size(), 1500u) << "the record carries the two songs with progress, not 1001 entries";
    const Json content = Json::parse(stored)["contentData"];
    // A built-in song's place is its id, so songs 0 and 1 stay as fillers before song 2.
    EXPECT_EQ(content["songData"].size(), 3u) << "built-in songs stay a list by id, up to the last played";
    ASSERT_EQ(content["playerSongData"].size(), 1u);
    EXPECT_EQ(content["playerSongData"][0]["id"], PlayerSongLibrary::kFirstId);
    EXPECT_EQ(content["completeTileData"].size(), 1u);

    // Every entry reads back as the dense record had it.
    const std::vector<ContentUserData_Song>& reloaded = Songs(loaded.size());
    ASSERT_EQ(reloaded.size(), loaded.size());
    for (size_t id = 0; id < loaded.size(); ++id) EXPECT_TRUE(reloaded[id] == loaded[id]) << "song " << id;
    EXPECT_EQ(PlayerDataManager::Instance()->GetJewelCount(), 95);
    // Once the first start has moved the access dates on, the compact text stays as it is.
    SaveAndRestart();
    const std::string settled = Prefs::GetString("UserData");
    // Only the length is compared here, since the dates inside may differ.
    EXPECT_EQ(settled.size(), stored.size());
    SaveAndRestart();
    EXPECT_EQ(Prefs::GetString("UserData"), settled);
}

TEST_F(ProgressionSongRecordStorage, PlayerSongEntriesWithIdsNoSongCanHaveArePassedOver) {
    Json record = Json::object();
    // The ids are out of order on purpose: 1001 comes after 1003 and must not shorten the list. Id
    // 5 belongs to a built-in song, and 2147483647 would need a list of over two thousand million
    // entries.
    record["contentData"]["playerSongData"] = Json::parse(R"([
        {"id": 1003, "playCount": 2},
        {"playCount": 9},
        {"id": 5, "playCount": 9},
        {"id": 2147483647, "playCount": 9},
        {"id": -1000, "playCount": 9},
        {"id": "1001", "playCount": 9},
        7,
        {"id": 1001, "bestScore": [3, 4], "isUnlock": true}])");
    Prefs::SetString("UserData", record.dump());
    const std::vector<ContentUserData_Song>& songs = Songs(0);
    ASSERT_EQ(songs.size(), 1004u);
    EXPECT_EQ(songs[1003].playCount, 2);
    EXPECT_EQ(songs[1001].bestScore[1], 4);
    EXPECT_TRUE(songs[1001].isUnlock);
    int played = 0;
    for (const auto& song : songs) played += song.playCount;
    // The accepted entries hold 2 + 0 plays; one refused entry let in would make it 11.
    EXPECT_EQ(played, 2) << "no other entry took a value";
}
