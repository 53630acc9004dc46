/*
 * Runs the built chart tool as a child process and checks its exit status, standard output and
 * standard error for given arguments and chart files. RunTool does the work for each test: it
 * sends the child's two streams to scratch files, waits for it to end, then reads the files back
 * into a RunResult. The fixture skips every test when the tool has not been built. The lanes test
 * also calls the parser in this process, so that the tool and the library must agree on the same
 * seed.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gameplay/SongParser.h"
#include "platform/core/Random.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

const fs::path kCharts = fs::path(KEYFALL_TEST_DATA) / "charts";

// A status of -1 means that the tool could not be started or did not exit normally. A real exit
// code is 0 to 255, so the two can't be confused.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// The chart tool is built next to the test binary.
fs::path ToolPath() {
#ifdef KEYFALL_CHART_TOOL
    return KEYFALL_CHART_TOOL;
#else
    // With an error code passed in, a failed link read gives an empty path instead of throwing.
    // The result is then just the bare tool name, looked up in the working directory.
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "keyfall-chart";
#endif
}

// A file that can't be opened reads as an empty string, so a stream the tool never created looks
// like one it left empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the tool without a shell, capturing both output streams through files.
RunResult RunTool(const std::vector<std::string>& args) {
    // The process id keeps test binaries running at the same time apart. Calls within one process
    // reuse the name, which works because each call removes the directory before it returns.
    const fs::path scratch = fs::temp_directory_path() / ("keyfall-chart-test-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string outPath = (scratch / "out").string();
    const std::string errPath = (scratch / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these files as its descriptors 1 and 2. Unlike a pipe, a file can't fill up
    // and block the child while the parent is waiting for it.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string tool = ToolPath().string();
    std::vector<std::string> argvStrings = {tool};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers refer to the characters inside argvStrings, so that vector must be complete
    // before this loop and stay unchanged until the spawn. The list ends with a null pointer:
    // {"inspect", "a.json"} becomes four entries, the tool path first.
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    // posix_spawn returns an error number rather than -1, so only zero means that there is a child
    // to wait for.
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A child killed by a signal has no exit code and reports -1, so a crash fails the status
        // checks below.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after the wait, when the child has finished writing, and before the directory is
    // removed.
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    fs::remove_all(scratch);
    return result;
}

// Counts newline characters, so "abc" without a final newline is 0 lines. A test that expects 1
// therefore also requires the message to end its line.
size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class GameplaySongParserTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a missing tool shows as skipped
        // rather than failed.
        if (!fs::is_regular_file(ToolPath())) GTEST_SKIP() << "keyfall-chart not built at " << ToolPath();
    }
};

TEST_F(GameplaySongParserTool, InspectPrintsTheParsedSongAsJson) {
    const RunResult run = RunTool({"inspect", (kCharts / "small.json").string()});
    // Stops here on failure, with the tool's own message, because parsing empty output below would
    // throw.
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
    EXPECT_EQ(chords[1]["startTime"].get<float>(), 0.625f);
    // The stray note before the first marker is reported, not fatal.
    EXPECT_NE(run.err.find("notes[0] \"A4\""), std::string::npos) << run.err;
}

TEST_F(GameplaySongParserTool, LanesMatchTheLayoutForTheSeed) {
    const RunResult run = RunTool({"lanes", (kCharts / "small.json").string(), "--seed", "42"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Song song = SongParser::ParseSong(ReadFile(kCharts / "small.json"));
    // Seeding comes after the parse and directly before the layout, so the layout starts from the
    // state that seed 42 gives.
    Random::InitState(42);
    const std::vector<int32_t> expected = SongParser::GetTilePosList(song.chordList, 4);
    EXPECT_EQ(nlohmann::json::parse(run.out).get<std::vector<int32_t>>(), expected);
    // The option may come before or after the file, and a second run must give identical bytes.
    EXPECT_EQ(RunTool({"lanes", "--seed", "42", (kCharts / "small.json").string()}).out, run.out);
}

TEST_F(GameplaySongParserTool, BadInputExitsWithStatusTwoAndOneLine) {
    struct Case {
        // An empty list runs the tool with no arguments but its own path.
        std::vector<std::string> args;
        // Text that must occur somewhere in the error line; the rest of the line is free.
        std::string message;
    };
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
        // A failed command must leave standard output empty, so that its reader never gets partial
        // JSON.
        EXPECT_TRUE(run.out.empty()) << joined;
        EXPECT_EQ(LineCount(run.err), 1u) << joined << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << joined << ": " << run.err;
    }
}

TEST_F(GameplaySongParserTool, HelpPrintsUsage) {
    const RunResult run = RunTool({"--help"});
    // Help that was asked for is a success and goes to standard output, unlike the errors above.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: keyfall-chart inspect FILE"), std::string::npos) << run.out;
}

}  // namespace
