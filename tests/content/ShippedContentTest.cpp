// Checks the tables, tile sprites and configuration shipped under content/ for the mistakes the game
// would trip over at run time: wrong column types, broken id sequences, missing sprites and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/Resources.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The kind of JSON value a column must hold; HasType decides what each kind accepts.
enum class Cell { Int, Float, Text };

// Maps a table name to its columns and their kinds. The table name is also the file name under
// Sheets/, and the column set is exact: a column added to a sheet has to be added here too, or the
// row size check fails.
const std::map<std::string, std::map<std::string, Cell>>& TableColumns() {
    static const std::map<std::string, std::map<std::string, Cell>> columns = {
        {"SongSheet",
         {{"ID", Cell::Int},
          {"Songjsonname", Cell::Text},
          {"DIFFICULTY", Cell::Int},
          {"TAGTYPE", Cell::Int},
          {"UNLOCKTYPE", Cell::Int},
          {"Price", Cell::Int},
          {"Updateversion", Cell::Text},
          {"Level", Cell::Int}}},
        {"LevelSheet",
         {{"Level", Cell::Int},
          {"Nextexp", Cell::Int},
          {"REWARDTYPE1", Cell::Int},
          {"Rewardamount1", Cell::Int},
          {"REWARDTYPE2", Cell::Int},
          {"Rewardamount2", Cell::Int}}},
        {"LobbySpinSheet",
         {{"Spintype", Cell::Int},
          {"Spinno", Cell::Int},
          {"REWARDTYPE", Cell::Int},
          {"Rewardamount", Cell::Int},
          {"Prob", Cell::Float}}},
        {"TileSheet",
         {{"ID", Cell::Int},
          {"Tilename", Cell::Text},
          {"TAGTYPE", Cell::Int},
          {"UNLOCKTYPE", Cell::Int},
          {"Price", Cell::Int},
          {"Shadowcolor", Cell::Text},
          {"Longtilecolor", Cell::Text}}},
        {"LocalizingSheet",
         {{"Key", Cell::Text}, {"En", Cell::Text}, {"Ko", Cell::Text}, {"Jp", Cell::Text}}},
    };
    return columns;
}

// The built-in content folder (KEYFALL_CONTENT_DIR), or the one KEYFALL_CONTENT names.
fs::path ContentDir() {
    return fs::path(Resources::ContentRoot());
}

// A file that can't be opened gives a null value, and malformed text gives a discarded one because
// exceptions are turned off in the parse call. Neither is an object, so callers need only test
// is_object().
json ReadJson(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

// Reads the file again on each call and returns the entries of its dataArray. A missing file, bad
// JSON or a missing array all give an empty list, over which a loop checks nothing;
// EveryTableParsesWithItsColumnsAndTypes is the test that reports an empty table.
std::vector<json> Rows(const std::string& table) {
    const json document = ReadJson(ContentDir() / "Sheets" / (table + ".json"));
    if (!document.is_object() || !document.contains("dataArray") || !document["dataArray"].is_array())
        return {};
    return document["dataArray"].get<std::vector<json>>();
}

bool HasType(const json& value, Cell cell) {
    switch (cell) {
        case Cell::Int:
            // A number written as 3.0 is parsed as floating point and fails here.
            return value.is_number_integer();
        case Cell::Float:
            // Whole numbers pass too, so a weight may be written as 5 or 5.0.
            return value.is_number();
        case Cell::Text:
            return value.is_string();
    }
    return false;
}

// Width and height from a PNG file's header, or {0, 0} when it is not a PNG with RGBA pixels.
std::array<uint32_t, 2> PngRgbaSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 26> head{};
    // 26 bytes reach just past the colour type, the last header field needed; a shorter file fails
    // the read.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return {0, 0};
    // IHDR must be the first chunk, with its type at bytes 12 to 15. Byte 24 is the bit depth and
    // byte 25 the colour type, where 6 means RGBA.
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR" || head[24] != 8 || head[25] != 6)
        return {0, 0};
    // PNG stores numbers with the high byte first: 00 00 00 18 in hex reads as 24. The bytes are
    // widened to unsigned before shifting so that a high top byte can't overflow a signed int.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be32(16), be32(20)};
}

// Accepts exactly three dotted numbers: 1.2.3 passes, 1.2 and 1.2.3b do not.
bool IsVersionText(const std::string& text) {
    static const std::regex version(R"(^\d+\.\d+\.\d+$)");
    return std::regex_match(text, version);
}

}  // namespace

TEST(DataContentTest, EveryTableParsesWithItsColumnsAndTypes) {
    for (const auto& [table, columns] : TableColumns()) {
        const std::vector<json> rows = Rows(table);
        ASSERT_FALSE(rows.empty()) << table << " has no rows";
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(rows[i].is_object()) << table << " row " << i;
            // Together with the check that each listed column is present, an equal count proves
            // the row has no other columns.
            EXPECT_EQ(rows[i].size(), columns.size())
                << table << " row " << i << " has extra or missing columns";
            for (const auto& [column, cell] : columns) {
                // This has to stop the test: the rows are const, and indexing a const JSON object
                // with an absent key is not allowed.
                ASSERT_TRUE(rows[i].contains(column)) << table << " row " << i << " lacks " << column;
                EXPECT_TRUE(HasType(rows[i][column], cell))
                    << table << " row " << i << " column " << column << " = " << rows[i][column].dump();
            }
        }
    }
}

TEST(DataContentTest, SongAndTileIdsRunFromZeroInTableOrder) {
    for (const std::string table : {"SongSheet", "TileSheet"}) {
        const std::vector<json> rows = Rows(table);
        // Row i must carry ID i. A missing ID reads as -1, which matches no row.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].value("ID", -1), int(i)) << table;
    }
    // Every new player starts on song 0 and skin 0, so both must be free.
    const std::vector<json> songs = Rows("SongSheet");
    ASSERT_FALSE(songs.empty());
    EXPECT_EQ(songs[0]["UNLOCKTYPE"], -1);
    EXPECT_EQ(songs[0]["Level"], 1);
    const std::vector<json> tiles = Rows("TileSheet");
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles[0]["UNLOCKTYPE"], -1);
}

TEST(DataContentTest, SongVersionsAreNoLaterThanTheApp) {
    const json config = ReadJson(ContentDir() / "config.json.android");
    ASSERT_TRUE(config.is_object());
    const std::string app = config.value("AppVersion", "");
    // A missing AppVersion reads as empty text and stops the test here, before there is anything
    // to compare with.
    ASSERT_TRUE(IsVersionText(app)) << app;
    // Packs a version into one number so that versions compare as integers: 1.2.3 becomes 100000 +
    // 200 + 3 = 100203. The order holds while the middle part stays below 1000 and the last below
    // 100.
    auto number = [](const std::string& text) {
        int a = 0, b = 0, c = 0;
        std::sscanf(text.c_str(), "%d.%d.%d", &a, &b, &c);
        return a * 100000 + b * 100 + c;
    };
    for (const json& song : Rows("SongSheet")) {
        const std::string version = song.value("Updateversion", "");
        EXPECT_TRUE(IsVersionText(version)) << version;
        EXPECT_LE(number(version), number(app)) << song.dump();
    }
}

// Checks only that the chart file exists under the name in Songjsonname; its contents are not read
// here.
TEST(DataContentTest, EverySongHasItsChart) {
    const fs::path charts = ContentDir() / "JSON";
    if (!fs::is_directory(charts)) GTEST_SKIP() << "no chart folder in this tree yet";
    for (const json& song : Rows("SongSheet")) {
        const std::string name = song.value("Songjsonname", "");
        EXPECT_TRUE(fs::is_regular_file(charts / (name + ".json"))) << name;
    }
}

TEST(DataContentTest, LevelsAreContinuousWithGrowingNeeds) {
    const std::vector<json> levels = Rows("LevelSheet");
    ASSERT_GE(levels.size(), 51u);
    int previousNeed = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i]["Level"], int(i) + 1);
        const int need = levels[i].value("Nextexp", 0);
        // Equal needs on neighbouring levels are allowed; only a drop fails.
        EXPECT_GE(need, previousNeed) << "level " << i + 1;
        EXPECT_GT(need, 0);
        previousNeed = need;
        for (const char* suffix : {"1", "2"}) {
            // Builds the column names REWARDTYPE1 and REWARDTYPE2. A missing column reads as -1
            // and fails the range check below.
            const int type = levels[i].value(std::string("REWARDTYPE") + suffix, -1);
            EXPECT_TRUE(type >= 0 && type <= 3);
            // Type 0 may come with any amount; types 1 to 3 need a positive one.
            if (type != 0) {
                EXPECT_GT(levels[i].value(std::string("Rewardamount") + suffix, 0), 0);
            }
        }
    }
}

TEST(DataContentTest, BothSpinWheelsHaveNumberedSlotsWithWeight) {
    std::map<int, std::vector<json>> wheels;
    // Groups the slots by wheel and keeps their table order, which the Spinno check below relies
    // on.
    for (const json& row : Rows("LobbySpinSheet")) wheels[row.value("Spintype", -1)].push_back(row);
    // Exactly two groups, with 0 and 1 both present, leaves no room for a row with another or a
    // missing Spintype.
    ASSERT_EQ(wheels.size(), 2u);
    for (int wheel : {0, 1}) {
        ASSERT_TRUE(wheels.count(wheel)) << "wheel " << wheel;
        float total = 0;
        for (size_t i = 0; i < wheels[wheel].size(); ++i) {
            const json& slot = wheels[wheel][i];
            EXPECT_EQ(slot["Spinno"], int(i) + 1);
            // A single slot may weigh 0, but a missing weight reads as -1 and fails.
            EXPECT_GE(slot.value("Prob", -1.0f), 0.0f);
            EXPECT_NE(slot["REWARDTYPE"], 0) << "slot without reward";
            total += slot.value("Prob", 0.0f);
        }
        // The weights need not add up to a fixed sum; the wheel only has to have some weight in
        // total.
        EXPECT_GT(total, 0.0f);
    }
}

TEST(DataContentTest, EverySkinHasA16By24RgbaSpriteAndColours) {
    // Six hex digits with an optional further two, such as #1A2B3C or #1A2B3C80.
    static const std::regex colour("^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$");
    for (const json& tile : Rows("TileSheet")) {
        const std::string name = tile.value("Tilename", "");
        const auto size = PngRgbaSize(ContentDir() / "Tile" / (name + ".png"));
        // A missing file or one in another pixel format comes back as 0 by 0, so it fails here as
        // well.
        EXPECT_EQ(size[0], 16u) << name;
        EXPECT_EQ(size[1], 24u) << name;
        EXPECT_TRUE(std::regex_match(tile.value("Shadowcolor", ""), colour)) << name;
        EXPECT_TRUE(std::regex_match(tile.value("Longtilecolor", ""), colour)) << name;
        // -1 marks a skin that is free from the start, so only the others need a price.
        if (tile["UNLOCKTYPE"] != -1) {
            EXPECT_GT(tile.value("Price", 0), 0) << name;
        }
    }
}

TEST(DataContentTest, EveryTextIsInEveryLanguage) {
    std::map<std::string, json> byKey;
    for (const json& row : Rows("LocalizingSheet")) {
        const std::string key = row.value("Key", "");
        // emplace keeps the first row and reports false for a repeated key, so the later checks
        // see the first text.
        EXPECT_TRUE(byKey.emplace(key, row).second) << "duplicate key " << key;
        // The English text sets the rule: if it contains {0}, the Korean and Japanese texts must
        // contain it too, and if not, they must not.
        const bool hasPlaceholder = row.value("En", "").find("{0}") != std::string::npos;
        for (const char* language : {"En", "Ko", "Jp"}) {
            const std::string text = row.value(language, "");
            EXPECT_FALSE(text.empty()) << key << " " << language;
            EXPECT_EQ(text.find("{0}") != std::string::npos, hasPlaceholder) << key << " " << language;
        }
    }
    std::vector<std::string> needed = {"Custom_Tile_Name_Default",
                                       "Game_Mode_Slow",
                                       "Game_Mode_Fast",
                                       "Tile_Start_Best_Score",
                                       "Game_Normal_Comment_Endless",
                                       "Game_Normal_Comment_More_Faster",
                                       "Lobby_Song_List_Empty_Favorite",
                                       "Popup_Item_Get_Tile_Desc",
                                       "Popup_Ask_Add_Custom_Tile_Slot",
                                       "Popup_Ask_Change_Selected_Tile_To_Last_Custom",
                                       "Popup_Notice_Not_Enough_Jewel",
                                       "Popup_Notice_Ads_Not_Loaded",
                                       "Popup_Notice_Not_Prepared_PVP",
                                       "Popup_Notice_Copy_Complete",
                                       "AGE_GATE_TITLE",
                                       "AGE_GATE_DESC",
                                       "AGE_GATE_BUTTON_NAME"};
    // Row positions serve as ids here, which holds because SongAndTileIdsRunFromZeroInTableOrder
    // ties the two together.
    for (size_t i = 0; i < Rows("TileSheet").size(); ++i) needed.push_back("Tile_Name_" + std::to_string(i));
    for (const std::string& key : needed) EXPECT_TRUE(byKey.count(key)) << key;
    // The song list splits a song text at "-" into composer and title.
    for (size_t i = 0; i < Rows("SongSheet").size(); ++i) {
        const std::string key = "Song_Info_" + std::to_string(i);
        // Stops the test on a missing key, since byKey[key] would otherwise insert a null value,
        // on which value() throws.
        ASSERT_TRUE(byKey.count(key)) << key;
        for (const char* language : {"En", "Ko", "Jp"}) {
            const std::string text = byKey[key].value(language, "");
            // Exactly one "-" is allowed, so a hyphen inside a title or a composer's name fails:
            // it would make the count 2 and the split ambiguous.
            EXPECT_EQ(std::count(text.begin(), text.end(), '-'), 1) << key << " " << language;
        }
    }
}
