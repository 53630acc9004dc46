/*
 * Checks how a content folder is accepted or refused, using a temporary copy that each case can
 * damage. ContentCheck::UseFolder returns an empty string and switches the content root when the
 * folder is usable, otherwise one line naming the problem. Charts cut short can pass that check
 * and fail later in SongData::GetSong, so the last test follows one through both stages. The
 * content root and the configuration are global, so the fixture saves and restores them around
 * each copy.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/GlobalSetting.h"
#include "data/chart/SongData.h"
#include "gameplay/ContentCheck.h"
#include "platform/storage/Resources.h"
#include "tests/support/RuntimeFixture.h"

namespace {
namespace fs = std::filesystem;

// A copy of the shipped content folder that each case may break.
class GameplayContentCheckTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        original_ = Resources::ContentRoot();
        savedConfig_ = GlobalSetting::ConfigData;
        // The process id and the test name keep test processes running at the same time out of
        // each other's folders.
        root_ = fs::temp_directory_path() / ("keyfall-content-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* item : {"Sheets", "JSON", "config.json.android"})
            fs::copy(fs::path(original_) / item, root_ / item, fs::copy_options::recursive);
    }
    void TearDown() override {
        Resources::SetContentRoot(original_);
        GlobalSetting::ConfigData = savedConfig_;
        fs::remove_all(root_);
        RuntimeFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next check reads it. An existing file is replaced whole.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / file) << text; }

    std::string original_;
    ConfigJson savedConfig_;
    fs::path root_;
};
}  // namespace

TEST_F(GameplayContentCheckTest, ShippedLayoutIsUsableAndBecomesTheContentFolder) {
    EXPECT_EQ(ContentCheck::UseFolder(root_.string()), "");
    EXPECT_EQ(Resources::ContentRoot(), root_.string());
}

TEST_F(GameplayContentCheckTest, EachMissingOrBrokenFileIsNamedInOneLine) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* expected;
    };
    // The lambdas read root_ when they are called, not when the table is built, so they act on the
    // copy made for their own case.
    const Case cases[] = {
        {"missing table", [&] { fs::remove(root_ / "Sheets/TileSheet.json"); },
         "Sheets/TileSheet.json is missing"},
        {"table that is not JSON", [&] { Write("Sheets/LevelSheet.json", "{\"dataArray\": [1,"); },
         "Sheets/LevelSheet.json is not valid JSON"},
        {"table without rows", [&] { Write("Sheets/LocalizingSheet.json", "{\"rows\": []}"); },
         "Sheets/LocalizingSheet.json has no \"dataArray\""},
        {"missing configuration", [&] { fs::remove(root_ / "config.json.android"); },
         "config.json.android is missing"},
        {"missing chart", [&] { fs::remove_all(root_ / "JSON"); }, "chart JSON/"},
        {"broken chart",
         [&] {
             // All the charts are spoiled, so the case does not depend on which one is looked at
             // first; the expected text therefore stops at the folder name.
             for (const auto& entry : fs::directory_iterator(root_ / "JSON"))
                 std::ofstream(entry.path()) << "[";
         },
         "chart JSON/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case an undamaged copy. The teardown must come first: it puts the shipped
        // content root back, which SetUp then reads as the source of the copy.
        TearDown();
        SetUp();
        c.breakIt();
        const std::string error = ContentCheck::UseFolder(root_.string());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A reverse search limited to position 0 is a test for a prefix.
        EXPECT_EQ(error.rfind("content folder " + root_.string() + ": ", 0), 0u) << error;
    }
    EXPECT_NE(ContentCheck::UseFolder((root_ / "nowhere").string()).find("does not exist"),
              std::string::npos);
}

TEST_F(GameplayContentCheckTest, ChartsAreParsedWhenFirstPlayedAndABrokenOneSaysWhyThen) {
    // Looks like a chart (a JSON object) but is cut short: the start lets it through.
    Write("JSON/01-Minuet in G.json", "{\"bpm\": 120, \"notes\": [");
    ASSERT_EQ(ContentCheck::UseFolder(root_.string()), "");
    SongData song;
    song.songJsonName = "01-Minuet in G";
    EXPECT_EQ(song.GetSong(), nullptr);
    EXPECT_NE(song.LastError().find("JSON/01-Minuet in G"), std::string::npos) << song.LastError();
    EXPECT_EQ(song.LastError().find('\n'), std::string::npos) << song.LastError();
    // The same object is used again after its failure, so an earlier error must not stick once the
    // name points to a good chart.
    song.songJsonName = "02-Ode to Joy";
    EXPECT_NE(song.GetSong(), nullptr) << song.LastError();
}
