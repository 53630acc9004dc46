/*
 * Follows the game's tables from JSON text to the records the game looks up: songs, levels, spin
 * wheels and tile skins. The sheet parsers drop unusable rows, then GameDataManager builds its
 * keyed maps from what is left when its instance is first asked for. A test that changes the
 * content root or captures error output must therefore do so before that first call. Colour texts,
 * the weighted slot draw and the content shipped with the game are checked as well.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/GameDataManager.h"
#include "data/HtmlColor.h"
#include "platform/core/Random.h"
#include "tests/progression/ProgressionFixture.h"

namespace {
class DataMgrTables : public ProgressionFixture {};

// Keys are collected in the map's own iteration order, so comparing them with a sorted list checks
// the order too.
std::vector<int> Keys(const auto& map) {
    std::vector<int> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}
}  // namespace

TEST_F(DataMgrTables, SongRowsBecomeSongRecordsAndTheFirstOfARepeatedIdWins) {
    // The capture starts before Instance() because the tables are read, and repeated ids reported,
    // inside that call.
    testing::internal::CaptureStderr();
    GameDataManager* data = GameDataManager::Instance();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Keys(data->songs), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(err.find("repeated song id 1"), std::string::npos) << err;
    const SongData* minuet = data->GetSong(1);
    ASSERT_NE(minuet, nullptr);
    EXPECT_EQ(minuet->songJsonName, "S01-Minuet");
    EXPECT_EQ(minuet->difficulty, Difficulty::Normal) << "enumeration names are read too";
    EXPECT_EQ(minuet->tag, TagType::Hot);
    EXPECT_EQ(minuet->unlock, UnlockType::Jewel);
    EXPECT_EQ(minuet->price, 300) << "numeric texts are read too";
    // 101005 is the packed form of version 1.10.5: 100000 + 10 * 100 + 5.
    EXPECT_EQ(minuet->updateVersion, 101005);
    EXPECT_EQ(minuet->unlockLevel, 1);
    EXPECT_EQ(data->GetSong(2)->updateVersion, 100100);
    EXPECT_EQ(data->GetSong(4)->updateVersion, 0) << "a version with two parts counts as the first release";
    EXPECT_EQ(data->GetSong(5)->unlock, UnlockType::Puzzle);
    // Six entries for the ids 0 to 5: the refused repeat of id 1 is not counted.
    EXPECT_EQ(data->SongEntryCount(), 6u);
}

TEST_F(DataMgrTables, LevelRowsKeepOnlyRealRewards) {
    const GameDataManager* data = GameDataManager::Instance();
    ASSERT_EQ(data->levelDataList.Count(), 30u);
    // Reward cells without a real reward leave no entry, so a level may hold none, one or two, in
    // column order.
    EXPECT_EQ(data->levelDataList.Find(2)->rewards, (std::vector<RewardData>{{RewardType::Jewel, 20}}));
    EXPECT_TRUE(data->levelDataList.Find(4)->rewards.empty());
    EXPECT_EQ(data->levelDataList.Find(5)->rewards,
              (std::vector<RewardData>{{RewardType::Puzzle, 2}, {RewardType::Jewel, 5}}));
    EXPECT_EQ(data->GetNextExp(7), 700);
    EXPECT_EQ(data->GetMaxLevel(), 29) << "rows 1 to 30";
}

TEST_F(DataMgrTables, MaximumLevelForOtherNumberings) {
    GameDataManager* data = GameDataManager::Instance();
    struct Case {
        std::string rows;
        int maxLevel;
    };
    // Consecutive rows give the row count less one, whether they start at 0 or at 1: three rows
    // give 2. With gaps, as in 1, 5, 9, the highest number is taken, and an empty table still
    // gives level 1.
    const std::vector<Case> cases = {
        {R"([{"Level":0},{"Level":1},{"Level":2}])", 2},
        {R"([{"Level":1},{"Level":2},{"Level":3}])", 2},
        {R"([{"Level":1},{"Level":5},{"Level":9}])", 9},
        {R"([])", 1},
    };
    for (const auto& c : cases) {
        data->SetLevelData(*LevelSheet::Parse(R"({"dataArray":)" + c.rows + "}"));
        EXPECT_EQ(data->GetMaxLevel(), c.maxLevel) << c.rows;
    }
    // The last case left the level table empty, so level 4 has no row here. The largest int as its
    // requirement keeps a player from levelling past the table.
    EXPECT_EQ(data->GetNextExp(4), std::numeric_limits<int>::max())
        << "a level without a row is never reached";
}

TEST_F(DataMgrTables, SpinWheelsKeepTheFirstRowOfASlot) {
    const GameDataManager* data = GameDataManager::Instance();
    // The outer map is keyed by wheel and each wheel's slotList by slot number, so the same slot
    // number can appear on both wheels.
    EXPECT_EQ(Keys(data->spinDataList), (std::vector<int>{0, 1}));
    const SpinData& free = *data->spinDataList.Find(0);
    EXPECT_EQ(Keys(free.slotList), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(free.slotList.Find(2)->prob, 30);
    EXPECT_EQ(free.slotList.Find(2)->rewardData, RewardData(RewardType::Exp, 50));
    EXPECT_FLOAT_EQ(data->spinDataList.Find(1)->slotList.Find(1)->prob, 0.5f);
}

TEST_F(DataMgrTables, SlotDrawCoversTheWholeRangeAndNeverMisses) {
    const SpinData& wheel = *GameDataManager::Instance()->spinDataList.Find(0);  // weights 10, 30, 60
    struct Case {
        float unit;
        int slot;
    };
    // The unit value is scaled by the total weight of 100 and falls into the running sums 10, 40,
    // 100. A value on a border belongs to the next slot: 0.0999 gives 9.99 and slot 1, while 0.1
    // gives 10 and slot 2. Values at or just above 1 must still land on the last slot.
    const std::vector<Case> cases = {{0.0f, 1}, {0.0999f, 1}, {0.1f, 2}, {0.3999f, 2},
                                     {0.4f, 3}, {0.9999f, 3}, {1.0f, 3}, {std::nextafter(1.0f, 2.0f), 3}};
    for (const auto& c : cases) EXPECT_EQ(wheel.SpinNumAt(c.unit), c.slot) << c.unit;

    // Zero weights are never drawn, even at the ends of the range.
    const SpinData& ad = *GameDataManager::Instance()->spinDataList.Find(1);  // 0.5, 0, 0.5
    // At 0.5 the draw stands exactly on the empty span of slot 2, where a careless comparison
    // would pick it.
    for (float u : {0.0f, 0.4999f, 0.5f, 1.0f}) EXPECT_NE(ad.SpinNumAt(u), 2) << u;
    EXPECT_EQ(ad.SpinNumAt(1.0f), 3);

    // A fixed seed makes the draws repeatable, so the shares below cannot fail by chance from run
    // to run.
    Random::InitState(99);
    int counts[4] = {};
    for (int i = 0; i < 20000; ++i) {
        const int slot = wheel.GetRandomSpinNum();
        // These are ASSERTs because the slot indexes counts: a -1 or a 4 would write outside the
        // array.
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 3);
        counts[slot]++;
    }
    // About 2000 of the 20000 draws should give slot 1 and 12000 slot 3; the tolerance allows 400
    // either way.
    EXPECT_NEAR(counts[1] / 20000.0, 0.1, 0.02);
    EXPECT_NEAR(counts[3] / 20000.0, 0.6, 0.02);
}

TEST_F(DataMgrTables, SlotDrawOnDegenerateWheels) {
    SpinData empty;
    EXPECT_EQ(empty.GetRandomSpinNum(), -1) << "no slot to give";
    SpinData zeros;
    // The second value is the slot number and the last one its weight. With no weight at all, the
    // draw falls back to the first slot added, 4.
    zeros.AddSlot({0, 4, RewardType::Jewel, 1, 0});
    zeros.AddSlot({0, 7, RewardType::Jewel, 1, 0});
    EXPECT_EQ(zeros.GetRandomSpinNum(), 4);
    SpinData tiny;
    // A tiny positive weight still counts, while a negative one counts as none. If -5 were added
    // to the total, the sum would be negative and the draw meaningless.
    tiny.AddSlot({0, 1, RewardType::Jewel, 1, 1e-30f});
    tiny.AddSlot({0, 2, RewardType::Jewel, 1, -5});
    for (float u : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(tiny.SpinNumAt(u), 1);
    EXPECT_FALSE(tiny.AddSlot({0, 1, RewardType::Exp, 9, 100})) << "a slot number is added once";
}

TEST_F(DataMgrTables, TileRowsWithColours) {
    const GameDataManager* data = GameDataManager::Instance();
    EXPECT_EQ(Keys(data->tileDataList), (std::vector<int>{0, 1, 2, 3}));
    const TileData& classic = *data->GetTile(0);
    // The 0.8 is the byte 204 (hex CC) divided by 255.
    EXPECT_EQ(classic.longTileColor, Color(0, 0.8f, 0, 1));
    EXPECT_EQ(classic.shadowColor, Color(0, 0, 0, 1));
    EXPECT_EQ(data->GetTile(1)->tileName, "tile_ruby");
    EXPECT_EQ(data->GetTile(1)->shadowColor, Color(1, 0, 0, 1));
    // Tiles 2 and 3 still load although their shadow comes out clear, so a poor colour does not
    // cost the whole row.
    EXPECT_EQ(data->GetTile(2)->shadowColor, Color::clear());
    EXPECT_EQ(data->GetTile(3)->shadowColor, Color::clear());
    EXPECT_EQ(data->GetTile(3)->unlockType, UnlockType::Puzzle);
}

TEST(DataMgrHtmlColor, ColourTexts) {
    struct Case {
        std::string text;
        std::optional<Color32> colour;
    };
    // In the short forms each digit is doubled: #0C08 reads as 00, CC, 00, 88, which is 0, 204, 0
    // and alpha 136. Without alpha digits the colour is opaque. Names are matched in any case, but
    // other digit counts, a missing # or a leading space are refused.
    const std::vector<Case> cases = {
        {"#00CC00", Color32(0, 204, 0, 255)},
        {"#00cc00", Color32(0, 204, 0, 255)},
        {"#0C0", Color32(0, 204, 0, 255)},
        {"#0C08", Color32(0, 204, 0, 136)},
        {"#FF000080", Color32(255, 0, 0, 128)},
        {"red", Color32(255, 0, 0, 255)},
        {"Teal", Color32(0, 128, 128, 255)},
        {"grey", Color32(128, 128, 128, 255)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"00CC00", std::nullopt},
        {"#00CC0", std::nullopt},
        {"#00CC00FF00", std::nullopt},
        {"#GG0000", std::nullopt},
        {"not a colour", std::nullopt},
        {" #00CC00", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = HtmlColor::TryParse(c.text);
        // Stopping here on a mismatch also protects the comparison below, which reads c.colour
        // whenever parsed holds a value.
        ASSERT_EQ(parsed.has_value(), c.colour.has_value()) << '"' << c.text << '"';
        if (parsed) {
            EXPECT_EQ(Color32::From(*parsed), *c.colour) << c.text;
        }
    }
    EXPECT_EQ(HtmlColor::ParseOrClear("#00CC00"), Color(0, 0.8f, 0, 1));
    EXPECT_EQ(HtmlColor::ParseOrClear(""), Color(0, 0, 0, 0));
}

TEST_F(DataMgrTables, MissingOrBrokenTablesLeaveTheirMapsEmpty) {
    // The root must change before Instance(), which reads the tables.
    Resources::SetContentRoot(FixtureContent("broken"));
    GameDataManager* data = GameDataManager::Instance();
    EXPECT_EQ(data->songs.Count(), 0u) << "a song table that is not JSON";
    EXPECT_EQ(data->levelDataList.Count(), 0u) << "a level table without dataArray";
    EXPECT_EQ(data->spinDataList.Count(), 0u) << "no spin table";
    EXPECT_EQ(data->tileDataList.Count(), 0u) << "no tile table";
    EXPECT_EQ(data->GetMaxLevel(), 1);
    EXPECT_EQ(data->GetSong(0), nullptr);
}

TEST(DataMgrSheets, AssetShapes) {
    // Text that is not JSON, or whose root is not an object, gives no sheet at all. An object
    // without a usable dataArray gives a sheet with no rows.
    EXPECT_FALSE(LevelSheet::Parse("[]").has_value());
    EXPECT_FALSE(LevelSheet::Parse("{").has_value());
    EXPECT_TRUE(LevelSheet::Parse("{}")->dataArray.empty());
    EXPECT_TRUE(LevelSheet::Parse(R"({"dataArray":null})")->dataArray.empty());
    const auto sheet =
        LevelSheet::Parse(R"({"dataArray":[1,{"Level":"3","Nextexp":12.0},"x",)"
                          R"({"Level":4,"Nextexp":{"a":1},"REWARDTYPE1":"Puzzle","Rewardamount1":"2"}]})");
    // Of the four entries, the bare 1 and "x" are dropped. The other two stay in order, with "3"
    // and 12.0 both read as whole numbers.
    ASSERT_EQ(sheet->dataArray.size(), 2u) << "entries that are not rows are skipped";
    EXPECT_EQ(sheet->dataArray[0].Level, 3);
    EXPECT_EQ(sheet->dataArray[0].Nextexp, 12);
    EXPECT_EQ(sheet->dataArray[1].Nextexp, 0) << "an unreadable cell keeps the column default";
    EXPECT_EQ(sheet->dataArray[1].REWARDTYPE1, RewardType::Puzzle);
    EXPECT_EQ(sheet->dataArray[1].Rewardamount1, 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SongSheet::Load("Sheets/NoSuchSheet").has_value());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("table Sheets/NoSuchSheet is missing from " + Resources::ContentRoot()),
              std::string::npos)
        << "an empty lobby never appears without a reason: " << err;
}

TEST(DataMgrSheets, RowsWithoutAReadableKeyAreRefusedNotReadAsZero) {
    // Read as id 0, such a row would stand in for the real first song or skin.
    struct Case {
        const char* rows;
        // How many of the rows must survive parsing.
        size_t kept;
    };
    // In the second case a word, a null, an array and 1e12, which does not fit an int, are all
    // refused as ids. Only the numeric text "1" is kept.
    const std::vector<Case> songRows = {
        {R"([{"Songjsonname":"a"},{"ID":0,"Songjsonname":"b"}])", 1},
        {R"([{"ID":"x"},{"ID":null},{"ID":[0]},{"ID":1e12},{"ID":"1"}])", 1},
    };
    for (const Case& c : songRows) {
        const auto sheet = SongSheet::Parse(std::string(R"({"dataArray":)") + c.rows + "}");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->dataArray.size(), c.kept) << c.rows;
    }
    const auto songs =
        SongSheet::Parse(R"({"dataArray":[{"Songjsonname":"a"},{"ID":0,"Songjsonname":"b"}]})");
    EXPECT_EQ(songs->dataArray.at(0).Songjsonname, "b");
    EXPECT_EQ(TileSheet::Parse(R"({"dataArray":[{"Tilename":"t"},{"ID":2}]})")->dataArray.size(), 1u);
    EXPECT_EQ(LevelSheet::Parse(R"({"dataArray":[{"Nextexp":5},{"Level":"2"}]})")->dataArray.size(), 1u);
    // A spin row needs both its wheel and its slot number, so only the third row stays.
    EXPECT_EQ(
        LobbySpinSheet::Parse(R"({"dataArray":[{"Spintype":0},{"Spinno":1},{"Spintype":0,"Spinno":1}]})")
            ->dataArray.size(),
        1u);
    // The key of a text row must itself be a text: the number 5 is refused, not turned into "5".
    EXPECT_EQ(LocalizingSheet::Parse(R"({"dataArray":[{"En":"x"},{"Key":5},{"Key":"k","En":"y"}]})")
                  ->dataArray.size(),
              1u);
    // A table nested without end is unreadable, not a crash.
    EXPECT_FALSE(SongSheet::Parse("{\"dataArray\":" + std::string(100, '[') + std::string(100, ']') + "}"));
}

TEST_F(DataMgrTables, ShippedTablesLoadWhole) {
    Resources::SetContentRoot(std::string(KEYFALL_CONTENT_DIR));
    testing::internal::CaptureStderr();
    const GameDataManager* data = GameDataManager::Instance();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no data errors in the shipped tables";
    ASSERT_GT(data->songs.Count(), 0u);
    EXPECT_EQ(data->SongEntryCount(), data->songs.Count());
    EXPECT_EQ(data->TileEntryCount(), data->tileDataList.Count());
    // This holds only while the shipped levels are numbered without gaps; a hole in the table
    // would fail here.
    EXPECT_EQ(data->GetMaxLevel(), static_cast<int>(data->levelDataList.Count()) - 1);
    EXPECT_TRUE(data->spinDataList.ContainsKey(0));
    EXPECT_TRUE(data->spinDataList.ContainsKey(1));
    for (const auto& [id, tile] : data->tileDataList) {
        // A colour text that cannot be read becomes fully clear, so an alpha above zero shows that
        // the cell was understood.
        EXPECT_GT(tile.longTileColor.a, 0) << tile.tileName;
        EXPECT_GT(tile.shadowColor.a, 0) << tile.tileName;
    }
    // 100000 is version 1.0.0. A version that cannot be read is stored as 0 and would fail here.
    for (const auto& [id, song] : data->songs) EXPECT_GE(song->updateVersion, 100000) << song->songJsonName;
}
