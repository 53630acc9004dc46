/*
 * Runs the keyfall-chart program as a separate process and checks its exit status, standard output
 * and standard error. The fixture skips every test when the program has not been built. Good input
 * is compared as parsed JSON, so spacing and key order in the output are free to change. For
 * lanes, the expected list is computed in this process with the same parser, seed and layout call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/chart/SongParser.h"
#include "platform/core/Random.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// KEYFALL_TEST_DATA has to be defined by the build as a string literal; without it this does not
// compile.
const fs::path kCharts = fs::path(KEYFALL_TEST_DATA) / "charts";

using RunResult = ProgramRun;

// The chart tool is built next to the test binary.
fs::path ToolPath() {
#ifdef KEYFALL_CHART_TOOL
    // A path given by the build wins over the search next to the test binary.
    return KEYFALL_CHART_TOOL;
#else
    // With an error code argument read_symlink returns an empty path on failure instead of
    // throwing. The result is then just "keyfall-chart" in the working directory, and the fixture
    // skips the tests if no such file is there.
    std::error_code ec;
    // On Linux /proc/self/exe links to the running binary, so the tool is found whatever the
    // working directory is.
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "keyfall-chart";
#endif
}

std::string ReadFile(const fs::path& path) {
    return ProgramRun::ReadAll(path);
}

RunResult RunTool(const std::vector<std::string>& args) {
    return ProgramRun::Run(ToolPath().string(), args);
}

// Counts line breaks, so a message without a final one counts as 0 lines. The tests that expect 1
// therefore also require the line to be ended.
size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class GameplaySongParserTool : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp keeps the test body from running, so a build without the tool
        // reports skipped tests, not failed ones.
        if (!fs::is_regular_file(ToolPath())) GTEST_SKIP() << "keyfall-chart not built at " << ToolPath();
    }
};

TEST_F(GameplaySongParserTool, InspectPrintsTheParsedSongAsJson) {
    const RunResult run = RunTool({"inspect", (kCharts / "small.json").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json song = nlohmann::json::parse(run.out);
    EXPECT_EQ(song["name"], "Small \"Chart\"");
    ASSERT_EQ(song["modes"].size(), 2u);
    EXPECT_EQ(song["modes"][0]["type"], "Slow");
    EXPECT_EQ(song["modes"][0]["bpm"], 110);
    EXPECT_EQ(song["modes"][0]["ppq"], 5);
    EXPECT_EQ(song["modes"][1]["type"], "Fast");
    EXPECT_EQ(song["modes"][1]["songPlayCount"], 2);
    EXPECT_EQ(song["speedUpRows"], nlohmann::json::array({5}));

    const nlohmann::json& chords = song["chords"];
    // The size has to be asserted first, because indexing a const nlohmann::json array past its
    // end is undefined behaviour and does not throw.
    ASSERT_EQ(chords.size(), 4u);
    const std::vector<std::string> types = {"Normal", "Long_Double", "Normal_Big", "Long"};
    const std::vector<int> rows = {3, 5, 8, 9};
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(chords[i]["type"], types[i]);
        EXPECT_EQ(chords[i]["startRow"], rows[i]);
    }
    EXPECT_EQ(chords[3]["length"], 4);
    ASSERT_EQ(chords[0]["notes"].size(), 2u);
    EXPECT_EQ(chords[0]["notes"][1]["key"], "E4");
    // Floats read back to the exact 32-bit value the model holds.
    EXPECT_EQ(chords[0]["notes"][1]["delay"].get<float>(), 0.1f);
    // The JSON number is read as a double and narrowed to float before comparing. 0.625 is exact
    // in binary, while the 0.1 above is not and so tests that enough digits are printed.
    EXPECT_EQ(chords[1]["startTime"].get<float>(), 0.625f);
    // The stray note before the first marker is reported, not fatal.
    EXPECT_NE(run.err.find("notes[0] \"A4\""), std::string::npos) << run.err;
}

TEST_F(GameplaySongParserTool, LanesMatchTheLayoutForTheSeed) {
    const RunResult run = RunTool({"lanes", (kCharts / "small.json").string(), "--seed", "42"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Song song = SongParser::ParseSong(ReadFile(kCharts / "small.json"));
    // Random keeps one state for the whole process, so the seed has to be set before
    // GetTilePosList draws from it, and nothing else may draw in between.
    Random::InitState(42);
    const std::vector<int32_t> expected = SongParser::GetTilePosList(song.chordList, 4);
    EXPECT_EQ(nlohmann::json::parse(run.out).get<std::vector<int32_t>>(), expected);
    // The option may stand before or after the file name. Running again with the same seed must
    // also give the same bytes, not merely equal JSON.
    EXPECT_EQ(RunTool({"lanes", "--seed", "42", (kCharts / "small.json").string()}).out, run.out);
}

// Faulty charts, unreadable files and wrong arguments share status 2, and standard output stays
// empty, so no partial result is printed before the error.
TEST_F(GameplaySongParserTool, BadInputExitsWithStatusTwoAndOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The first four cases are about the file, the others about the arguments. Names such as
    // a.json have no directory and are expected to give an argument error, so arguments must be
    // checked before any file is opened.
    const std::vector<Case> cases = {
        {{"inspect", (kCharts / "missing-time.json").string()}, "tracks[0].notes[1]: missing key \"time\""},
        {{"lanes", (kCharts / "truncated.json").string(), "--seed", "1"}, "invalid JSON"},
        {{"inspect", (kCharts / "no-such-chart.json").string()}, "cannot open file"},
        {{"inspect", kCharts.string()}, "is a directory"},
        {{}, "missing command"},
        {{"play", "x.json"}, "unknown command \"play\""},
        {{"inspect"}, "missing FILE"},
        {{"lanes", (kCharts / "small.json").string(), "--seed", "abc"}, "--seed: \"abc\""},
        {{"lanes", (kCharts / "small.json").string(), "--seed"}, "--seed needs a value"},
        {{"inspect", "a.json", "b.json"}, "more than one FILE"},
        {{"inspect", "--seed", "3", "a.json"}, "unknown option \"--seed\""},
    };
    for (const Case& c : cases) {
        const RunResult run = RunTool(c.args);
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
        EXPECT_EQ(LineCount(run.err), 1u) << joined << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << ": " << run.err;
    }
}

// Help that was asked for is a success: it goes to standard output with status 0, unlike the usage
// errors above.
TEST_F(GameplaySongParserTool, HelpPrintsUsage) {
    const RunResult run = RunTool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: keyfall-chart inspect FILE"), std::string::npos) << run.out;
}

}  // namespace
