/*
 * Checks that song data loads its chart lazily from a JSON resource, keeps it once loaded, and
 * reports failures without remembering them as final. The fixture redirects the content root to a
 * scratch folder, tests write chart files there, and GetSong then returns either the chart or null
 * with a text in LastError. Titles are derived from the resource name alone, so that test needs no
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/chart/SongData.h"
#include "platform/storage/Resources.h"

namespace fs = std::filesystem;

namespace {

// Both notes start at time 0 and so form a single chord, whose first listed note is C4, not C0.
const char* const kGoodChart =
    R"({"header":{"name":"Good","slow":"100,3","fast":"120,4"},"tracks":[{"notes":[)"
    R"({"name":"C0","time":0,"duration":0.25},{"name":"C4","time":0,"duration":0.25}]}]})";
// The note has no "time" key: the text is valid JSON but not a valid chart, which separates this
// failure from a syntax error.
const char* const kBadChart =
    R"({"header":{"name":"Bad","slow":"100,3","fast":"120,4"},"tracks":[{"notes":[{"name":"C0","duration":1}]}]})";

// Points the resource loader at a scratch content folder for the length of a test.
class GameplaySongData : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = Resources::ContentRoot();
        root = fs::temp_directory_path() /
               ("keyfall-songdata-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, so a missing-resource
        // test can't find an old chart.
        fs::remove_all(root);
        fs::create_directories(root / "JSON");
        Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        // The content root outlives the test object, so it has to be put back or later tests would
        // look in the deleted folder.
        Resources::SetContentRoot(savedRoot);
        fs::remove_all(root);
    }
    void WriteChart(const std::string& name, const std::string& text) {
        // Opening truncates the file, so a second call replaces the chart. The temporary stream
        // closes at the end of the statement, which puts the text on disk before the next GetSong.
        std::ofstream(root / "JSON" / name, std::ios::binary) << text;
    }
    static SongData Named(const std::string& songJsonName) {
        SongData data;
        data.songJsonName = songJsonName;
        return data;
    }

    std::string savedRoot;
    fs::path root;
};

TEST_F(GameplaySongData, LoadsTheChartOnFirstUseAndKeepsIt) {
    WriteChart("07-Good Song.json", kGoodChart);
    SongData data = Named("07-Good Song");
    EXPECT_FALSE(data.IsSongLoaded());

    const Song* song = data.GetSong();
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(data.IsSongLoaded());
    EXPECT_EQ(song->name, "Good");
    ASSERT_EQ(song->chordList.size(), 1u);
    EXPECT_EQ(song->chordList[0].noteList[0].key, "C4");
    EXPECT_TRUE(data.LastError().empty());

    // Later calls return the same chart without reading the resource again.
    fs::remove(root / "JSON" / "07-Good Song.json");
    EXPECT_EQ(data.GetSong(), song);
}

TEST_F(GameplaySongData, MissingResourceGivesNoneAndIsTriedAgain) {
    SongData data = Named("01-Absent");
    EXPECT_EQ(data.GetSong(), nullptr);
    EXPECT_FALSE(data.IsSongLoaded());
    EXPECT_NE(data.LastError().find("JSON/01-Absent"), std::string::npos) << data.LastError();

    WriteChart("01-Absent.json", kGoodChart);
    ASSERT_NE(data.GetSong(), nullptr);
    EXPECT_TRUE(data.IsSongLoaded());
    EXPECT_TRUE(data.LastError().empty());
}

TEST_F(GameplaySongData, ParseErrorLeavesTheSongUnloadedWithAReadableErrorAndRetries) {
    WriteChart("02-Broken.json", kBadChart);
    SongData data = Named("02-Broken");
    EXPECT_EQ(data.GetSong(), nullptr);
    EXPECT_FALSE(data.IsSongLoaded());
    EXPECT_NE(data.LastError().find("JSON/02-Broken"), std::string::npos) << data.LastError();
    EXPECT_NE(data.LastError().find("tracks[0].notes[0]: missing key \"time\""), std::string::npos)
        << data.LastError();

    // A lone brace fails while the JSON is being read, before any key is looked up, so the error
    // has to change from the missing key to a syntax message.
    WriteChart("02-Broken.json", "{");
    EXPECT_EQ(data.GetSong(), nullptr);
    EXPECT_NE(data.LastError().find("invalid JSON"), std::string::npos) << data.LastError();

    WriteChart("02-Broken.json", kGoodChart);
    const Song* song = data.GetSong();
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->name, "Good");
    EXPECT_TRUE(data.LastError().empty());
}

TEST_F(GameplaySongData, CopiesShareTheLoadedChart) {
    WriteChart("03-Shared.json", kGoodChart);
    SongData data = Named("03-Shared");
    const Song* song = data.GetSong();
    SongData copy = data;
    EXPECT_TRUE(copy.IsSongLoaded());
    // Pointer equality shows that the copy refers to the same chart and did not parse its own.
    EXPECT_EQ(copy.GetSong(), song);
}

TEST(GameplaySongDataTitle, EnglishTitleIsTheTrimmedPartAfterTheFirstDash) {
    // Later dashes stay in the title, a name without a dash is used whole, and nothing after the
    // dash gives an empty title, not the full name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"01-  Minuet in G ", "Minuet in G"},
        {"05-Canon in D", "Canon in D"},
        {"12-Ode-to-Joy", "Ode-to-Joy"},
        {"  Greensleeves\t", "Greensleeves"},
        {"Greensleeves", "Greensleeves"},
        {"-Lead", "Lead"},
        {"09-", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [name, title] : cases) {
        SongData data;
        data.songJsonName = name;
        EXPECT_EQ(data.GetSongEngTitle(), title) << '"' << name << '"';
    }
}

}  // namespace
