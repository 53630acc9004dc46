/*
 * Checks how the player's record is loaded, dated, saved and rescued, with the whole record kept
 * as one JSON text under the "UserData" preference. A test first puts text into Prefs or picks a
 * store, then calls PlayerDataManager::Instance(), which loads that text or starts a new record.
 * This order matters, because the load happens inside that call. The fixture's clock `now`
 * supplies the access dates and decides whether daily spins reset, so tests move it before a
 * restart or a return from the background. Records that can't be read are looked for as files in
 * `dataDir`, and messages are read from captured stderr.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "platform/gfx/Texture2D.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace fs = std::filesystem;

namespace {
class ProgressionSaveRecord : public ProgressionFixture {
protected:
    // Saves, ends the program run and starts a new one at `at`.
    PlayerDataManager* Restart(const DateTime& at) {
        // The save has to come first, while this run's manager still exists and the clock still
        // shows the old time. Callers must take the returned pointer, since the one they held
        // belongs to the run that Shutdown ends.
        PlayerDataManager::Instance()->SaveData();
        Runtime::Get().Shutdown();
        // The clock moves before the new manager loads, so the load takes `at` as the current
        // access time and measures the day gap from the saved one.
        now = at;
        return PlayerDataManager::Instance();
    }
};

// The exact text of a record made when the clock shows 2024-03-10 12:00:00. It is compared as a
// string, so key order, spacing and number format (1.0, not 1) all count. A lastAccessTime in year
// 1 is the smallest date and means there was no earlier access. Adding, renaming or reordering a
// saved field means changing this text too.
constexpr const char* FreshRecord =
    R"({"commonData":{"jewel":80,"gameOpenCount":0,"rewardAdCompleteCount":0,)"
    R"("registerTime":"2024-03-10 12:00:00","lastAccessTime":"0001-01-01 00:00:00",)"
    R"("currentAccessTime":"2024-03-10 12:00:00"},"tileSelectData":{"selectedTileIndex":0,"selectTileType":0},)"
    R"("levelData":{"userLevel":1,"userExp":0},"customTileData":{"customTileList":[{"id":0,)"
    R"("longTileColor":{"r":1.0,"g":0.21,"b":0.59,"a":1.0},"name":"","textureData":[]}]},)"
    R"("contentData":{"songData":[],"completeTileData":[]},"dailyData":{"freeSpinRemainCount":1,"adSpinRemainCount":5}})";
}  // namespace

TEST_F(ProgressionSaveRecord, FirstStartMakesANewRecord) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_EQ(p->GetJewelCount(), 80);
    EXPECT_EQ(p->GetLevel(), 1);
    EXPECT_EQ(p->GetExp(), 0);
    EXPECT_TRUE(p->IsSelectedTile(SelectTileType::Completed, 0));
    ASSERT_EQ(p->GetCustomizeTileSlotCount(), 1);
    EXPECT_EQ(p->GetCustomTileData(0)->id, 0);
    EXPECT_FALSE(p->GetCustomTileData(0)->HasPicture());
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 1);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 5);
    EXPECT_TRUE(p->IsFirstPlay());
    EXPECT_EQ(p->userData.commonData.RegisterTime(), now);
    EXPECT_EQ(p->userData.commonData.CurrentAccessTime(), now);

    // The record reaches Prefs only through this save, so it must succeed before the stored text
    // is compared.
    ASSERT_TRUE(p->SaveData());
    EXPECT_EQ(Prefs::GetString("UserData"), FreshRecord);
}

TEST_F(ProgressionSaveRecord, KeysKeepTheirOrderAndUnknownKeysAreIgnored) {
    // The sections are out of order and several are absent, so this covers defaults for whole
    // sections as well as for single values. The text in "jewel" spoils only that value: its
    // neighbour rewardAdCompleteCount is still read as 7.
    Prefs::SetString("UserData", R"({"dailyData":{"adSpinRemainCount":2},"extra":{"x":1},)"
                                 R"("commonData":{"jewel":"lots","rewardAdCompleteCount":7,"future":true,)"
                                 R"("currentAccessTime":"2024-03-10 08:00:00"},)"
                                 R"("levelData":{"userLevel":4}})");
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_EQ(p->GetJewelCount(), 80) << "a value of the wrong kind keeps the default";
    EXPECT_EQ(p->GetRewardAdCompleteCount(), 7);
    EXPECT_EQ(p->GetLevel(), 4);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 2);
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 1);
    // Writing builds the JSON from the record's own fields, not from the text that was loaded.
    // That gives the fixed section order whatever order was stored, and drops "extra".
    const auto json = p->userData.ToJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"commonData", "tileSelectData", "levelData", "customTileData",
                                              "contentData", "dailyData"}));
    EXPECT_FALSE(json.contains("extra"));
}

TEST_F(ProgressionSaveRecord, RecordSurvivesARestartWithEveryField) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    // The expected values after the restart follow from these calls: 80 + 120 = 200 jewels, and
    // 150 EXP lifts level 1 to level 2 with 50 left over, so the first level costs 100.
    p->GainJewel(120, EarnedBy::Game_Reward, 0.5f, 0.5f, 0);
    p->GainEXP(150);
    p->SetFavorite(2, true);
    p->ChangeBestScore(ModeType::Fast, 1, 777);
    // The 0 and 255 bytes check that a picture is stored as numbers: a zero byte must not end it
    // and a high byte must not be changed by text encoding.
    p->SaveCustomTileData(0, {0x89, 'P', 'N', 'G', 0, 255}, "Mine");
    p->SetSelectedTileIndex(SelectTileType::Custom, 0);
    p->AddRewardAdCompleteCount();
    const std::string saved = p->userData.ToText();

    // Five minutes later is still the same day, so the daily counts aren't reset and the whole
    // record can be compared below.
    p = Restart(now.AddMinutes(5));
    EXPECT_EQ(p->GetJewelCount(), 200);
    EXPECT_EQ(p->GetLevel(), 2);
    EXPECT_EQ(p->GetExp(), 50);
    EXPECT_TRUE(p->IsFavoriteSong(2));
    EXPECT_EQ(p->GetBestScore(ModeType::Fast, 1), 777);
    EXPECT_EQ(p->GetCustomTileData(0)->textureData, (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0, 255}));
    EXPECT_EQ(p->GetCustomTileData(0)->name, "Mine");
    EXPECT_TRUE(p->IsSelectedTile(SelectTileType::Custom, 0));
    EXPECT_EQ(p->GetRewardAdCompleteCount(), 1);
    EXPECT_FALSE(p->IsFirstPlay());
    // Only the access dates moved on.
    auto a = nlohmann::ordered_json::parse(saved);
    auto b = p->userData.ToJson();
    // A start moves the stored current access date to lastAccessTime and sets a new current one,
    // so both are taken out on both sides. Everything else, key order included, must match as
    // text.
    a["commonData"].erase("lastAccessTime");
    a["commonData"].erase("currentAccessTime");
    b["commonData"].erase("lastAccessTime");
    b["commonData"].erase("currentAccessTime");
    EXPECT_EQ(a.dump(), b.dump());
}

TEST_F(ProgressionSaveRecord, DailySpinsResetOnlyOnALaterDay) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    // The order is free spins, then ad spins. Both differ from the daily 1 and 5, so a reset would
    // show.
    p->userData.dailyData = {0, 2};
    p = Restart(DateTime::Make(2024, 3, 10, 23, 59, 0));
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 0) << "same calendar day keeps the counts";
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 2);
    EXPECT_EQ(p->GetDaySinceLastAccess(), 0);
    // Only two minutes after the previous start, but midnight lies between them: the gap is 1 and
    // both counts are refilled. The gap is measured between calendar dates, not in spans of 24
    // hours.
    p = Restart(DateTime::Make(2024, 3, 11, 0, 1, 0));
    EXPECT_EQ(p->GetDaySinceLastAccess(), 1);
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 1);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 5);
    EXPECT_EQ(p->userData.commonData.RegisterTime(), DateTime::Make(2024, 3, 10, 12, 0, 0));
    EXPECT_EQ(p->GetDaySinceRegister(), 1);
}

TEST_F(ProgressionSaveRecord, DayGapCountsRealCalendarDays) {
    struct Case {
        DateTime before, after;
        int gap;
    };
    // The time of day is ignored: 23:00 to 01:00 over midnight is 1, while 00:00 to 23:59 is 0.
    // Going back within a year gives a negative gap (5 May to 1 May is -4), but going back into an
    // earlier year gives 0. Longer spans add real year lengths: 1 June 2022 to 1 June 2024 is 365
    // + 366 = 731, and the century from 1 March 1900 holds 25 leap days, so 36500 + 25 = 36525.
    const std::vector<Case> cases = {
        {DateTime::Make(2023, 12, 31, 23, 0), DateTime::Make(2024, 1, 1, 1, 0), 1},
        {DateTime::Make(2023, 12, 30), DateTime::Make(2024, 1, 2), 3},
        {DateTime::Make(2024, 5, 5, 0, 0), DateTime::Make(2024, 5, 5, 23, 59), 0},
        {DateTime::Make(2024, 5, 5), DateTime::Make(2024, 5, 1), -4},
        {DateTime::Make(2025, 1, 1), DateTime::Make(2024, 12, 31), 0},
        {DateTime::Make(2022, 6, 1), DateTime::Make(2024, 6, 1), 731},
        {DateTime::MinValue(), DateTime::Make(1, 1, 2), 1},
        // 2024 is a leap year: its 31 December is day 366 and the next day is still a new day.
        {DateTime::Make(2024, 12, 31, 22, 0), DateTime::Make(2025, 1, 1, 8, 0), 1},
        {DateTime::Make(2024, 2, 28), DateTime::Make(2024, 3, 1), 2},
        {DateTime::Make(2023, 2, 28), DateTime::Make(2023, 3, 1), 1},
        {DateTime::Make(2023, 12, 31), DateTime::Make(2025, 1, 1), 367},
        {DateTime::Make(1900, 3, 1), DateTime::Make(2000, 3, 1), 36525},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerDataManager::GetDayGap(c.before, c.after), c.gap)
            << c.before.ToText() << " → " << c.after.ToText();
    }
}

TEST_F(ProgressionSaveRecord, ClockSetBackAcrossAYearResetsNothing) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    p->userData.dailyData = {0, 0};
    // From March 2024 back to March 2023 the gap is 0, which counts as the same day, so the
    // used-up spins stay at 0.
    p = Restart(DateTime::Make(2023, 3, 12));
    EXPECT_EQ(p->GetDaySinceLastAccess(), 0);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 0);
}

TEST_F(ProgressionSaveRecord, ReturningAfterThirtyMinutesMovesTheDatesWithoutResettingSpins) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    const DateTime start = now;
    p->userData.dailyData = {0, 1};

    now = DateTime::Make(2024, 3, 10, 23, 40, 0);
    Runtime::Get().NotifyPause(true);
    EXPECT_EQ(p->pauseTime, now);
    // This is 00:09:59 on 11 March, already another day. The length of the pause decides, not the
    // date, so one second short of 30 minutes leaves the dates alone.
    now = now.AddMinutes(29).AddSeconds(59);
    Runtime::Get().NotifyPause(false);
    EXPECT_EQ(p->userData.commonData.CurrentAccessTime(), start) << "29 min 59 s changes no dates";

    // A new pause starts the measure again from 00:09:59; the earlier 29 minutes 59 seconds don't
    // add to it.
    Runtime::Get().NotifyPause(true);
    const DateTime paused = now;
    now = now.AddMinutes(30);
    Runtime::Get().NotifyPause(false);
    // Exactly 30 minutes is enough. The last access is still the noon start, because the short
    // return before it never replaced the current access date.
    EXPECT_EQ(p->userData.commonData.LastAccessTime(), start);
    EXPECT_EQ(p->userData.commonData.CurrentAccessTime(), paused.AddMinutes(30));
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 1) << "no spin reset on return";

    // The return fell on the next day: a start later that day finds a gap of 0.
    p = Restart(now.AddMinutes(60));
    // The return set the current access date to 00:39:59 on 11 March and this start is at 01:39:59
    // the same day. The day change was therefore used up by the return, and the ad spin count
    // stays at 1 instead of going to 5.
    EXPECT_EQ(p->GetDaySinceLastAccess(), 0);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 1);
}

TEST_F(ProgressionSaveRecord, BackgroundAndQuitSaveTheRecord) {
    PlayerDataManager* p = PlayerDataManager::Instance();
    p->GainJewel(5, EarnedBy::ETC, 0, 0, 0);
    // No frame runs between the gain and this check. That matters because ProgressOnDiskTest
    // expects changes to be written at the end of a frame.
    EXPECT_FALSE(Prefs::HasKey("UserData")) << "changes are not saved by themselves";
    Runtime::Get().NotifyPause(true);
    EXPECT_NE(Prefs::GetString("UserData").find("\"jewel\":85"), std::string::npos);
    // A second gain makes the quit save tell itself apart: 80 + 5 = 85 was written by the pause,
    // so 90 can only come from the quit.
    p->GainJewel(5, EarnedBy::ETC, 0, 0, 0);
    Runtime::Get().NotifyQuit();
    EXPECT_NE(Prefs::GetString("UserData").find("\"jewel\":90"), std::string::npos);
}

TEST_F(ProgressionSaveRecord, OnlyTheRecordedInstanceSaves) {
    PlayerDataManager* live = PlayerDataManager::Instance();
    GameObject* other = GameObject::Create("second manager");
    PlayerDataManager* second = other->AddComponent<PlayerDataManager>();
    ASSERT_NE(second, live);
    // A jewel count unlike the live manager's 80 shows whose record was written, should the second
    // one ever get through.
    second->userData.commonData.jewel = 1;
    EXPECT_FALSE(second->SaveData());
    EXPECT_FALSE(Prefs::HasKey("UserData"));
    EXPECT_TRUE(live->SaveData());
    EXPECT_NE(Prefs::GetString("UserData").find("\"jewel\":80"), std::string::npos);
}

TEST_F(ProgressionSaveRecord, UnreadableStoredTextStartsANewRecordAndIsKeptAside) {
    const std::string bad = R"({"commonData":{"jewel":5000,)";
    Prefs::SetString("UserData", bad);
    // The capture has to start before Instance(), since the message is written while the record
    // loads.
    testing::internal::CaptureStderr();
    PlayerDataManager* p = PlayerDataManager::Instance();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p->GetJewelCount(), 80);
    EXPECT_TRUE(p->IsFirstPlay());
    std::vector<fs::path> kept;
    for (const auto& e : fs::directory_iterator(dataDir)) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
    EXPECT_NE(err.find(kept[0].string()), std::string::npos) << err;
    // The first line break is also the last character, so the message is a single line.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "said once";
}

TEST_F(ProgressionSaveRecord, UnreadableCurrentAccessDateKeepsTheRegisterDateAndTheDaysSpins) {
    Prefs::SetString("UserData", R"({"commonData":{"registerTime":"2020-01-01 00:00:00",)"
                                 R"("currentAccessTime":"sometime"},)"
                                 R"("dailyData":{"freeSpinRemainCount":0,"adSpinRemainCount":2}})");
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_FALSE(p->IsFirstPlay()) << "a damaged date is no first start";
    EXPECT_EQ(p->userData.commonData.RegisterTime(), DateTime::Make(2020, 1, 1));
    // With no readable earlier date there is no day gap to work out, so the current access date
    // becomes now and the stored spin counts are left as they were.
    EXPECT_EQ(p->userData.commonData.CurrentAccessTime(), now);
    EXPECT_EQ(p->userData.dailyData.freeSpinRemainCount, 0);
    EXPECT_EQ(p->userData.dailyData.adSpinRemainCount, 2);

    // Both dates damaged: the register date starts again from now, as it must read as something.
    Runtime::Get().Shutdown();
    // Set after the shutdown, so that the next Instance() loads this text and not the previous
    // run's record.
    Prefs::SetString("UserData", R"({"commonData":{"registerTime":"x","currentAccessTime":"y"}})");
    p = PlayerDataManager::Instance();
    EXPECT_EQ(p->userData.commonData.RegisterTime(), now);
    EXPECT_FALSE(p->IsFirstPlay());
}

TEST_F(ProgressionSaveRecord, StoredRecordThatIsNoTextIsKeptAsideNotReplaced) {
    // An object, a number, a list or deep JSON under the key: each is set aside before anything is
    // saved over it.
    const std::vector<std::string> stored = {R"({"commonData":{"jewel":5000}})", "12345", "[1,2]",
                                             std::string(100, '[') + std::string(100, ']')};
    // Each pass ends the previous run, empties the folder and swaps in an empty store, so no kept
    // copy or stored value from one case can satisfy the next.
    for (const std::string& value : stored) {
        Runtime::Get().Shutdown();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        Prefs::UseMemoryStore();
        // Only the 200-character case passes this test; "[1,2]" is too short. The deep JSON goes
        // in as a proper text value, while the others are written straight into prefs.json so that
        // the value under the key isn't a string at all.
        if (value.size() > 10 && value.front() == '[') {
            Prefs::SetString("UserData", value);  // deep JSON inside a text
        } else {
            // The unnamed stream is closed at the end of this statement, so the file is complete
            // before the file store is opened on it.
            std::ofstream(dataDir / "prefs.json") << R"({"UserData":)" << value << "}";
            Prefs::UseFileStore(dataDir.string());
        }
        testing::internal::CaptureStderr();
        PlayerDataManager* p = PlayerDataManager::Instance();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p->GetJewelCount(), 80) << value.substr(0, 40);
        EXPECT_NE(err.find("could not be read"), std::string::npos) << err;
        std::string kept;
        for (const auto& e : fs::directory_iterator(dataDir)) {
            // Searching backwards from position 0 can match only at the start of the name. The
            // filter is needed because prefs.json can lie in the same folder.
            if (e.path().filename().string().rfind("UserData-unreadable-", 0) == 0) {
                std::ifstream in(e.path(), std::ios::binary);
                kept = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        EXPECT_EQ(kept, value) << "the old record is kept, byte for byte";
        EXPECT_TRUE(p->SaveData());
    }
}

TEST_F(ProgressionSaveRecord, UnreadableRecordThatCannotBeKeptAsideIsNeverSavedOver) {
    Prefs::SetString("UserData", "{broken");
    // A folder where the copy would go makes keeping it aside fail (also for root).
    const fs::path copy = dataDir / "UserData-unreadable-2024-03-10-120000.txt";
    // The copy's name is built from the clock, here 2024-03-10 12:00:00, so this folder blocks it
    // only while `now` keeps the fixture's starting value.
    fs::create_directories(copy);
    testing::internal::CaptureStderr();
    PlayerDataManager* p = PlayerDataManager::Instance();
    p->GainJewel(5, EarnedBy::ETC, 0, 0, 0);
    EXPECT_FALSE(p->SaveData());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Prefs::GetString("UserData"), "{broken");
    EXPECT_NE(err.find("without saving over it"), std::string::npos) << err;
    EXPECT_NE(err.find("progress was not saved"), std::string::npos) << err;

    // Once the copy can be made the old record goes aside and the save goes through.
    fs::remove_all(copy);
    testing::internal::CaptureStderr();
    // The save first tries again to put the old text aside and only then writes. The 5 jewels
    // gained while saving was refused stayed in memory, hence 80 + 5 = 85.
    EXPECT_TRUE(p->SaveData());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(Prefs::GetString("UserData").find("\"jewel\":85"), std::string::npos);
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{broken");
}

TEST_F(ProgressionSaveRecord, FailedSaveIsSaidAndTriedAgain) {
    const fs::path folder = dataDir / "store";
    fs::create_directories(folder);
    Prefs::UseFileStore(folder.string());
    PlayerDataManager* p = PlayerDataManager::Instance();
    int notices = 0;
    p->hooks.saveFailed.AddListener([&] { ++notices; });
    // The temporary file's name taken by a folder: the write fails as on a full or read-only disk.
    fs::create_directories(folder / "prefs.json.tmp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p->SaveData());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(notices, 1);
    EXPECT_NE(err.find("could not save " + (folder / "prefs.json").string()), std::string::npos) << err;
    EXPECT_NE(err.find("Is a directory"), std::string::npos) << err;
    // The text goes to the temporary name first, so a failed write leaves no partial prefs.json
    // behind.
    EXPECT_FALSE(fs::exists(folder / "prefs.json"));

    fs::remove_all(folder / "prefs.json.tmp");
    EXPECT_TRUE(p->SaveData()) << "the next save tries again";
    EXPECT_EQ(notices, 1);
    // A separate store opened on the same folder reads what is really on disk, not values held in
    // memory by the store in use.
    FilePrefsStore reread(folder.string());
    EXPECT_NE(reread.GetString("UserData").find("\"jewel\":80"), std::string::npos);
}

TEST_F(ProgressionSaveRecord, UsDatesFromOlderRecordsAreRead) {
    Prefs::SetString("UserData", R"({"commonData":{"registerTime":"3/1/2024 9:15:00 PM",)"
                                 R"("currentAccessTime":"3/9/2024 8:00:00 AM"}})");
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_FALSE(p->IsFirstPlay());
    // The month comes first, so 3/9 is 9 March and not 3 September. The stored current access date
    // becomes the last access date once the record is loaded.
    EXPECT_EQ(p->userData.commonData.LastAccessTime(), DateTime::Make(2024, 3, 9, 8, 0, 0));
    // From 1 March 21:15 to 10 March 12:00 is less than nine full days, but nine calendar dates
    // apart.
    EXPECT_EQ(p->GetDaySinceRegister(), 9);
}

TEST_F(ProgressionSaveRecord, ListsGrowToTheTablesAndNeverShrink) {
    UserData record;
    ContentUserData_Song played;
    played.playCount = 3;
    played.isUnlock = true;
    // The argument is the least length wanted: the list grows to 40 entries, which makes index 39
    // valid.
    record.contentData.SongData(40)[39] = played;
    // Asking for 0 returns the list as it stands, so this reads the length without changing it.
    ASSERT_EQ(record.contentData.SongData(0).size(), 40u);
    UserData reloaded;
    reloaded.ReadJson(nlohmann::ordered_json::parse(record.ToText()));
    // The reloaded list has 40 entries and gains five default ones at the end, leaving the played
    // song at index 39.
    auto& songs = reloaded.contentData.SongData(45);
    ASSERT_EQ(songs.size(), 45u);
    EXPECT_EQ(songs[39].playCount, 3);
    for (size_t i = 40; i < 45; ++i) {
        EXPECT_FALSE(songs[i].isUnlock);
        EXPECT_EQ(songs[i].playCount, 0);
        EXPECT_FALSE(songs[i].isFavorite);
    }
    EXPECT_EQ(reloaded.contentData.SongData(10).size(), 45u);

    // Through the manager the lists follow the tables: 6 songs (ids 0-5) and 4 skins (ids 0-3).
    PlayerDataManager* p = PlayerDataManager::Instance();
    EXPECT_EQ(p->userData.contentData.SongData().size(), 6u);
    EXPECT_EQ(p->userData.contentData.CompleteTileData().size(), 4u);
}

TEST_F(ProgressionSaveRecord, EmptyStoredSlotListKeepsTheFirstSlot) {
    // A new record already has one slot, and an empty stored list doesn't take it away. Code that
    // reads slot 0 relies on that.
    Prefs::SetString("UserData", R"({"customTileData":{"customTileList":[]}})");
    EXPECT_EQ(PlayerDataManager::Instance()->GetCustomizeTileSlotCount(), 1);
}

TEST_F(ProgressionSaveRecord, PictureThatFailsToDecodeIsABlankTileAndKeepsItsBytes) {
    // 23 bytes of a PNG announcing 16384 x 16384: refused before any memory is set aside for it.
    const std::string hostile = "[137,80,78,71,13,10,26,10,0,0,0,13,73,72,68,82,0,0,64,0,0,0,64]";
    Prefs::SetString("UserData",
                     R"({"customTileData":{"customTileList":[{"id":0,"textureData":)" + hostile + "}]}}");
    PlayerDataManager* p = PlayerDataManager::Instance();
    // One capture spans both decodes and the restart between them, so a message from either start
    // would fail the check for silence.
    testing::internal::CaptureStderr();
    const auto picture = p->GetCustomTileTexture(0);
    ASSERT_TRUE(p->SaveData());
    p = Restart(now.AddMinutes(5));
    const auto again = p->GetCustomTileTexture(0);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(picture && again);
    EXPECT_EQ(picture->GetPixel32(0, 0), Color32(255, 255, 255, 255)) << "a blank tile";
    EXPECT_EQ(again->GetPixel32(15, 23), Color32(255, 255, 255, 255)) << "and again after a restart";
    EXPECT_EQ(err, "") << "a blank tile is shown without a word, at every start";
    ASSERT_TRUE(p->SaveData());
    // The match includes the closing bracket, so a byte lost from or added to the end of the
    // picture would be noticed.
    EXPECT_NE(Prefs::GetString("UserData").find("\"textureData\":" + hostile), std::string::npos)
        << "the record keeps the picture's bytes";
}
