/*
 * Checks the charts that come with the game against the song table and the rules that play relies
 * on. One test compares the table with the chart folder, one parses the charts directly and
 * inspects their chords, rows and speed-ups, and one loads them by way of SongData as the game
 * does. Files are read from the content folder fixed at build time, and the last test also points
 * the shared content root there while it runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/chart/SongData.h"
#include "data/chart/SongParser.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;

namespace {

const fs::path kChartFolder = fs::path(KEYFALL_CONTENT_DIR) / "JSON";

// A file that cannot be opened gives an empty text, which then fails in the parser rather than
// here.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> ShippedCharts() {
    std::vector<fs::path> charts;
    for (const auto& entry : fs::directory_iterator(kChartFolder)) {
        if (entry.path().extension() == ".json") charts.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps failures in the same order on every
    // machine.
    std::sort(charts.begin(), charts.end());
    return charts;
}

TEST(GameplaySongCharts, TheSongTableChartsAreAllShipped) {
    const nlohmann::json table =
        nlohmann::json::parse(ReadText(fs::path(KEYFALL_CONTENT_DIR) / "Sheets" / "SongSheet.json"));
    ASSERT_GE(table["dataArray"].size(), 30u);
    for (const nlohmann::json& row : table["dataArray"]) {
        const std::string name = row["Songjsonname"].get<std::string>() + ".json";
        EXPECT_TRUE(fs::is_regular_file(kChartFolder / name)) << name;
    }
    // The loop finds charts that are missing. Equal counts also catch a chart that no row names,
    // as long as no two rows share one.
    EXPECT_EQ(ShippedCharts().size(), table["dataArray"].size());
}

TEST(GameplaySongCharts, EveryShippedChartParsesWithEveryTileKindAndSaneRows) {
    // Piano notes as the clip table names them: A0..C8, sharps only, never octave 0 (a marker).
    const std::regex pianoNote("^(C|C#|D|D#|E|F|F#|G|G#|A|A#|B)[1-7]$|^C8$");
    const std::vector<fs::path> charts = ShippedCharts();
    ASSERT_FALSE(charts.empty());
    for (const fs::path& path : charts) {
        SCOPED_TRACE(path.filename().string());
        std::vector<SongParser::SkippedEntry> skipped;
        Song song;
        // This overload collects entries it cannot use in skipped instead of passing over them
        // silently, so a misspelt note in a chart shows up below.
        ASSERT_NO_THROW(song = SongParser::ParseSong(ReadText(path), skipped));
        // The message reads skipped.front(), which is fine on an empty list because GoogleTest
        // evaluates the streamed part just when the check fails.
        EXPECT_TRUE(skipped.empty()) << "entry " << skipped.front().index << " \"" << skipped.front().name
                                     << "\"";
        EXPECT_FALSE(song.name.empty());
        ASSERT_EQ(song.modeList.size(), 2u);
        EXPECT_GT(song.modeList.at(ModeType::Fast).bpm, song.modeList.at(ModeType::Slow).bpm);

        // The flags gather over the whole chart, which must show all four kinds at least once. The
        // kinds are asked separately, so one chord may set several flags.
        bool single = false, doubled = false, big = false, held = false;
        for (size_t k = 0; k < song.chordList.size(); ++k) {
            const Chord& chord = song.chordList[k];
            single = single || IsSingleTile(chord.tileGenerateType);
            doubled = doubled || IsDoubleTile(chord.tileGenerateType);
            big = big || IsBigTile(chord.tileGenerateType);
            held = held || IsLongTile(chord.tileGenerateType);
            EXPECT_FALSE(chord.noteList.empty()) << "chord " << k;
            for (const Note& note : chord.noteList) {
                EXPECT_TRUE(std::regex_match(note.key, pianoNote)) << note.key << " in chord " << k;
                EXPECT_GE(note.delay, 0.0f) << "chord " << k;
            }
            // The first chord has no predecessor to compare with.
            if (k == 0) continue;
            const Chord& previous = song.chordList[k - 1];
            // Tiles at least a row apart, and a held tile over before the next one starts.
            EXPECT_GT(chord.startRow, previous.startRow) << "chord " << k;
            // A held tile fills its rows from startRow on: one at row 3 with length 4 covers rows
            // 3 to 6, so the next may start at row 7 but not at 6.
            if (IsLongTile(previous.tileGenerateType)) {
                EXPECT_GE(chord.startRow, previous.startRow + previous.length) << "chord " << k;
            }
        }
        EXPECT_TRUE(single && doubled && big && held);

        EXPECT_GE(song.speedUpRowList.size(), 3u);
        EXPECT_LE(song.speedUpRowList.size(), 6u);
        // Speed-up rows must rise strictly, as a repeated row would put two speed-ups at the same
        // moment.
        for (size_t i = 1; i < song.speedUpRowList.size(); ++i) {
            EXPECT_GT(song.speedUpRowList[i], song.speedUpRowList[i - 1]);
        }
        ASSERT_FALSE(song.chordList.empty());
        // The last speed-up comes before the last tile starts, so at least one tile is left to be
        // played at the final speed.
        EXPECT_LT(song.speedUpRowList.back(), song.chordList.back().startRow);
    }
}

TEST(GameplaySongCharts, EverySongOfTheSongTableLoadsThroughItsRecord) {
    const nlohmann::json table =
        nlohmann::json::parse(ReadText(fs::path(KEYFALL_CONTENT_DIR) / "Sheets" / "SongSheet.json"));
    ASSERT_FALSE(table["dataArray"].empty());
    // Restored however the test ends.
    struct RootGuard {
        std::string saved = Resources::ContentRoot();
        ~RootGuard() { Resources::SetContentRoot(saved); }
    } guard;
    // The guard must be built before this call, since it saves the root when it is constructed.
    // Its destructor also runs when a failed ASSERT leaves the test early, so later tests find the
    // old root again.
    Resources::SetContentRoot(KEYFALL_CONTENT_DIR);
    for (const nlohmann::json& row : table["dataArray"]) {
        // A new record for each row keeps one song's chart or error text from being taken for the
        // next one's. The song pointer is used while its record is still alive.
        SongData data;
        data.songJsonName = row["Songjsonname"].get<std::string>();
        const Song* song = data.GetSong();
        ASSERT_NE(song, nullptr) << data.songJsonName << ": " << data.LastError();
        // The chart's own name is the title part of its file name.
        EXPECT_EQ(song->name, data.GetSongEngTitle());
    }
}

}  // namespace
