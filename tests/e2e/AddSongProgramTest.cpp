/*
 * Runs the built game and chart tool as separate processes on a small MIDI file and checks their
 * exit status and printed lines. The fixture writes that file into a temporary folder, which also
 * holds the data directory, so added songs last from one run to the next within a test and vanish
 * afterwards. The tests add a song and let the bot play it, import and inspect a chart, and add a
 * whole folder. Refused input is expected to give status 2 and a single line on the error stream.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/data/chart/midi/MidiBuilder.h"
#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {
#ifdef KEYFALL_PROGRAM
const std::string kGame = KEYFALL_PROGRAM;
#else
// Without the build's definition the path stays empty and SetUp skips the tests.
const std::string kGame;
#endif
#ifdef KEYFALL_CHART_TOOL
const std::string kChartTool = KEYFALL_CHART_TOOL;
#else
// Only the chart tool test looks at this path, so a build without the tool still runs the others.
const std::string kChartTool;
#endif

class E2eAddSong : public ::testing::Test {
protected:
    void SetUp() override {
        if (kGame.empty() || !fs::is_regular_file(kGame)) GTEST_SKIP() << "keyfall not built";
        // The process id keeps test processes running at the same time out of each other's
        // folders; a leftover folder from an earlier process with the same id is removed first.
        root = fs::temp_directory_path() / ("keyfall-add-song-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // A waltz of eight bars: a tune in the right hand, bass and chord in the left.
        MidiBuilder::Track right, left;
        right.Name("Little Waltz");
        const int tune[] = {76, 74, 72, 74, 76, 76, 76, 74, 74, 74, 76, 79, 79, 76, 74, 72};
        for (int key : tune) right.On(0, key, 90).Off(480, key);
        // Each bar is a bass note and then a two-key chord, 960 ticks in all, matching two tune
        // notes. Eight bars give 24 notes here and 16 in the right hand, the 40 that the import
        // test expects.
        for (int bar = 0; bar < 8; ++bar) {
            left.On(0, 48, 70, 1).Off(480, 48, 1);
            left.On(0, 55, 60, 1).On(0, 64, 60, 1).Off(480, 55, 1).Off(0, 64, 1);
        }
        // The order of the chunks fixes the numbers used with --tracks: 0 is the tempo, 1 the
        // right hand, 2 the left.
        const auto bytes = MidiBuilder::File(
            1, 480, {MidiBuilder::Track().Tempo(0, 600000).Chunk(), right.Chunk(), left.Chunk()});
        midi = root / "Little Waltz.mid";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a program opens the file.
        std::ofstream(midi, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root, midi;
};
}  // namespace

TEST_F(E2eAddSong, AddedMidiSongIsPlayedThroughByTheBot) {
    const std::string data = (root / "data").string();
    const ProgramRun added = ProgramRun::Run(kGame, {"--data-dir", data, "--add-song", midi.string()});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_NE(added.out.find("added song 1000 (\"Little Waltz\")"), std::string::npos) << added.out;

    // Each mode runs in a new process on the same data directory, so the song has to be found
    // again from what the first run stored.
    for (const char* mode : {"slow", "fast"}) {
        const ProgramRun played = ProgramRun::Run(
            kGame, {"--data-dir", data, "--headless", "--autoplay", "--song", "1000", "--mode", mode});
        ASSERT_EQ(played.status, 0) << played.err;
        EXPECT_NE(played.out.find("result: song=1000"), std::string::npos) << played.out;
        EXPECT_NE(played.out.find("great=0 cool=0"), std::string::npos) << played.out;
        // The slow mode ends at the song's end; the headless bot ends the endless fast mode with a
        // miss on purpose after its passes.
        const bool slow = std::string(mode) == "slow";
        EXPECT_NE(played.out.find(slow ? "cleared=yes" : "cleared=no"), std::string::npos) << played.out;
    }

    // A bad file is refused with one line and exit status 2.
    const fs::path bad = root / "bad.mid";
    std::ofstream(bad) << "MThd";
    const ProgramRun refused = ProgramRun::Run(kGame, {"--data-dir", data, "--add-song", bad.string()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

TEST_F(E2eAddSong, ChartToolImportWritesAPlayableChartOrSaysWhatIsWrong) {
    if (kChartTool.empty()) GTEST_SKIP() << "keyfall-chart not built";
    const std::string chart = (root / "waltz.json").string();
    const ProgramRun imported =
        ProgramRun::Run(kChartTool, {"import", midi.string(), "-o", chart, "--tracks", "1"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The counts cover the whole file, tempo track and left hand included, although only track 1
    // was imported.
    EXPECT_NE(imported.out.find("Little Waltz: 3 tracks, 40 notes"), std::string::npos) << imported.out;
    const ProgramRun inspected = ProgramRun::Run(kChartTool, {"inspect", chart});
    EXPECT_EQ(inspected.status, 0) << inspected.err;
    EXPECT_TRUE(inspected.err.empty()) << inspected.err;

    // In turn: an input that does not exist, no output path, a track number beyond the file's
    // three tracks, and a list with an item that is not a number.
    const std::vector<std::vector<std::string>> bad = {
        {"import", (root / "missing.mid").string(), "-o", chart},
        {"import", midi.string()},
        {"import", midi.string(), "-o", chart, "--tracks", "7"},
        {"import", midi.string(), "-o", chart, "--tracks", "1,x"},
    };
    for (const auto& args : bad) {
        const ProgramRun run = ProgramRun::Run(kChartTool, args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

TEST_F(E2eAddSong, AFolderIsAddedALineAFileAndTracksChooseTheMelody) {
    const std::string data = (root / "data").string();
    const fs::path folder = root / "in";
    fs::create_directories(folder);
    fs::copy_file(midi, folder / "a waltz.mid");
    std::ofstream(folder / "b broken.mid") << "MThd";
    // The same file again under the same name: the same chart, so no second song.
    fs::copy_file(midi, folder / "a waltz.midi");
    // Left out without a word: the totals below add up to three for four files, and the output
    // must not name this one.
    std::ofstream(folder / "notes.txt") << "not a song";
    const ProgramRun added = ProgramRun::Run(kGame, {"--data-dir", data, "--add-song", folder.string()});
    // One refused file sets the status for the whole folder, even though another was added.
    EXPECT_EQ(added.status, 2) << "one file was refused";
    // Its only name is the melody's track name, so the title is the file's name.
    EXPECT_NE(added.out.find("added song 1000 (\"a waltz\")"), std::string::npos) << added.out;
    EXPECT_NE(added.out.find("a waltz.midi is already among your songs as song 1000"), std::string::npos)
        << added.out;
    EXPECT_NE(added.out.find("1 added, 1 already among your songs, 1 refused"), std::string::npos)
        << added.out;
    EXPECT_EQ(std::count(added.err.begin(), added.err.end(), '\n'), 1) << added.err;
    EXPECT_NE(added.err.find("b broken.mid"), std::string::npos) << added.err;
    EXPECT_EQ(added.out.find("notes.txt"), std::string::npos);

    // The summary names the melody; --tracks picks the other hand, as a new song.
    const ProgramRun single = ProgramRun::Run(kGame, {"--data-dir", data, "--add-song", midi.string()});
    EXPECT_NE(single.out.find("melody: track 1"), std::string::npos) << single.out;
    EXPECT_NE(single.out.find("<- melody"), std::string::npos) << single.out;
    const ProgramRun left =
        ProgramRun::Run(kGame, {"--data-dir", data, "--add-song", midi.string(), "--tracks", "2"});
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_NE(left.out.find("added song 1002"), std::string::npos) << left.out;
    EXPECT_NE(left.out.find("melody: track 2 (chosen by hand)"), std::string::npos) << left.out;

    // In turn: a track the file lacks, a track that is not a number, --tracks with a folder, and
    // --tracks without --add-song.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--add-song", midi.string(), "--tracks", "9"},
          {"--add-song", midi.string(), "--tracks", "two"},
          {"--add-song", folder.string(), "--tracks", "1"},
          {"--tracks", "1"}}) {
        std::vector<std::string> args = {"--data-dir", data};
        args.insert(args.end(), bad.begin(), bad.end());
        const ProgramRun run = ProgramRun::Run(kGame, args);
        EXPECT_EQ(run.status, 2) << bad[1];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Nothing half-written is left.
    for (const auto& item : fs::recursive_directory_iterator(root / "data" / "songs"))
        EXPECT_NE(item.path().extension(), ".tmp") << item.path();
}
