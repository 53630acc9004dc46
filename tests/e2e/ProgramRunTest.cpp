/*
 * Launches the built program as a child process, captures what it prints through two pipes, and
 * judges each run by its exit status, its text and the prefs.json it leaves behind. Each test gets
 * its own scratch folder, which most runs receive as their data directory, so a later run in the
 * same test starts from what an earlier one saved. Several tests depend on that order: they save
 * first, then edit, erase or remove the file before the next launch. The helper that launches the
 * program blocks until the child has ended, so the saved file can be read as soon as it returns.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

// The real keyfall program, run headless as a player or script would run it.
namespace {
struct ProgramRun {
    // Exit codes lie between 0 and 255, so a negative value can only mean death by signal: a run
    // killed at the deadline reports -9, and a program that could not be executed reports 127.
    int status = -1;  // exit status, or -signal when killed
    std::string out, err;
};

class E2eProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's files. Clearing the folder first matters because process ids are reused and an
        // aborted run may have left one behind.
        dir = fs::temp_directory_path() /
              ("keyfall-program-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs keyfall with `args`; when `untilOut` appears on its output, sends `signal`. Gives up (and
    // kills it) after 120 s so a hung program fails the test instead of stalling the suite.
    ProgramRun Start(const std::vector<std::string>& args, const std::string& untilOut = {}, int signal = 0,
                     const std::string& contentRoot = {}) {
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            // Nobody answers a question on the terminal.
            const int nothing = ::open("/dev/null", O_RDONLY);
            ::dup2(nothing, 0);
            ::close(out[0]);
            ::close(err[0]);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Set in the child only, so the choice doesn't leak into later runs. With no root
            // given, whatever value the test process inherited stays in force.
            if (!contentRoot.empty()) ::setenv("KEYFALL_CONTENT", contentRoot.c_str(), 1);
            // The piano clips are rendered once into a cache shared by these runs.
            ::setenv("XDG_CACHE_HOME", (fs::temp_directory_path() / "keyfall-program-test-cache").c_str(), 1);
            std::vector<std::string> all{program};
            all.insert(all.end(), args.begin(), args.end());
            // These pointers refer into the strings of `all`, so they are taken only once that
            // vector is complete; growing it afterwards could move the strings. execv needs the
            // closing null pointer to find the end of the list.
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        ProgramRun run;
        bool signalled = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        // Counts the streams that have not reached end of file. That end arrives only because the
        // parent has closed its own copies of the write ends; with those open, the loop would run
        // to the deadline even after the child exits.
        int open = 2;
        while (open > 0 && std::chrono::steady_clock::now() < deadline) {
            // The 200 ms limit brings a silent child's loop back to the deadline check. Skipping
            // the rest is fine, as no new output means nothing new to search.
            if (::poll(fds, 2, 200) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                // A closed pipe with nothing left in it may report only POLLHUP, and the read is
                // what then returns 0 and retires the stream.
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n <= 0) {
                    // poll ignores negative descriptors, so a finished stream no longer wakes the
                    // loop while the other is still being read.
                    fds[i].fd = -1;
                    --open;
                    continue;
                }
                (i == 0 ? run.out : run.err).append(buffer, static_cast<size_t>(n));
            }
            // Searches everything gathered so far, not just the latest chunk, so text split
            // between two reads is still found. The flag keeps the signal from being sent again on
            // later output.
            if (signal && !signalled && run.out.find(untilOut) != std::string::npos) {
                ::kill(pid, signal);
                signalled = true;
            }
        }
        // A stream still open here means the deadline passed. The kill must come before waitpid,
        // which would otherwise wait on the hung child.
        if (open > 0) ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out[0]);
        ::close(err[0]);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return run;
    }

    // A missing or unreadable file gives an empty string, so searches in it find nothing and
    // parsing it as JSON throws, which fails the test.
    std::string SavedRecord() const {
        std::ifstream in(dir / "prefs.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    // A member rather than a constant so that a test can point it at a copy elsewhere before
    // calling Start.
    std::string program = KEYFALL_PROGRAM;
};
}  // namespace

TEST_F(E2eProgramRun, HeadlessRunShowsTheScenesAndSavesOnQuit) {
    const ProgramRun run = Start({"--headless", "--frames", "250", "--data-dir", dir.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("scene: FirstLoadScene"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("scene: Title"), std::string::npos) << run.out;
    EXPECT_NE(SavedRecord().find("\"UserData\""), std::string::npos);
}

TEST_F(E2eProgramRun, HangupSavesAndQuitsLikeTerminate) {
    for (const int signal : {SIGHUP, SIGTERM}) {
        // Without this, the SIGTERM round could pass on the record saved in the SIGHUP round.
        fs::remove(dir / "prefs.json");
        // No frame limit is given, so the signal is what ends the run. Status 0 shows that it was
        // handled: the default action would give -1 for SIGHUP or -15 for SIGTERM.
        const ProgramRun run = Start({"--headless", "--data-dir", dir.string()}, "scene: Title", signal);
        EXPECT_EQ(run.status, 0) << "signal " << signal << ": " << run.err;
        EXPECT_NE(SavedRecord().find("\"UserData\""), std::string::npos) << "signal " << signal;
    }
}

TEST_F(E2eProgramRun, ResetProgressErasesOnlyTheRecordAndOnlyAfterAYes) {
    ASSERT_EQ(Start({"--headless", "--frames", "250", "--data-dir", dir.string()}).status, 0);
    // Something else the store keeps, which the reset leaves alone.
    auto prefs = nlohmann::json::parse(SavedRecord());
    ASSERT_TRUE(prefs.contains("UserData"));
    prefs["KeptKey"] = 7;
    std::ofstream(dir / "prefs.json") << prefs.dump();

    // Standard input is /dev/null, so the question meets end of file at once instead of an answer.
    const ProgramRun asked = Start({"--reset-progress", "--data-dir", dir.string()});
    EXPECT_NE(asked.out.find("Erase all progress"), std::string::npos) << asked.out;
    EXPECT_NE(asked.out.find("Nothing was erased."), std::string::npos) << "no answer is no";
    EXPECT_NE(asked.status, 0);
    EXPECT_TRUE(nlohmann::json::parse(SavedRecord()).contains("UserData"));

    const ProgramRun erased = Start({"--reset-progress", "--yes", "--data-dir", dir.string()});
    EXPECT_EQ(erased.status, 0) << erased.err;
    EXPECT_NE(erased.out.find("Progress erased."), std::string::npos) << erased.out;
    const auto after = nlohmann::json::parse(SavedRecord());
    EXPECT_FALSE(after.contains("UserData"));
    EXPECT_EQ(after.value("KeptKey", 0), 7);

    // Repeating the reset with no record left still counts as success, with a different message.
    const ProgramRun again = Start({"--reset-progress", "--yes", "--data-dir", dir.string()});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("There is no saved progress"), std::string::npos) << again.out;
}

TEST_F(E2eProgramRun, UnreadablePrefsFileIsSetAsideAndTheGameStarts) {
    // A folder in the file's place makes reading fail even for root, whom permission bits would
    // not stop.
    fs::create_directories(dir / "prefs.json" / "inside");
    const ProgramRun run = Start({"--headless", "--frames", "60", "--data-dir", dir.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("prefs.json was unreadable (Is a directory); kept it as"), std::string::npos)
        << run.err;
    EXPECT_NE(SavedRecord().find("\"UserData\""), std::string::npos) << "a new record is saved";
    int setAside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) ++setAside;
    EXPECT_EQ(setAside, 1);
}

TEST_F(E2eProgramRun, MissingContentIsSaidNamingTheFolderAndEachTable) {
    // Never created, so the lookup fails on the folder itself as well as on its tables, yet the
    // run is still expected to end with status 0.
    const fs::path nowhere = dir / "no-content";
    const ProgramRun run =
        Start({"--headless", "--frames", "30", "--data-dir", dir.string()}, {}, 0, nowhere.string());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("the content folder " + nowhere.string() + " is missing"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("table Sheets/SongSheet is missing"), std::string::npos) << run.err;
}

// The program finds its content from its own place, whatever the working folder: share/keyfall under
// its install prefix, or content/ beside it in a build folder; elsewhere it says where it looked.
TEST_F(E2eProgramRun, ContentIsFoundBesideTheProgramAsInstalledOrNotAtAll) {
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "games");
    // Start executes this path from here on, so both lookup places are worked out from the
    // temporary prefix: share/keyfall beside games, and content inside it.
    program = (prefix / "games" / "keyfall").string();
    fs::copy_file(KEYFALL_PROGRAM, program);

    // Has to run before the share folder is made below, while neither place exists.
    const ProgramRun lost = Start({"--headless", "--frames", "5", "--data-dir", dir.string()});
    EXPECT_NE(lost.err.find("no content found beside the program (looked in " +
                            (prefix / "share" / "keyfall").string() + ", " +
                            (prefix / "games" / "content").string() + ")"),
              std::string::npos)
        << lost.err;

    fs::create_directories(prefix / "share");
    // A relative link target would be resolved from the link's own folder, so the path is made
    // absolute first.
    fs::create_directory_symlink(fs::canonical(fs::path(KEYFALL_PROGRAM).parent_path() / "content"),
                                 prefix / "share" / "keyfall");
    const ProgramRun installed = Start({"--headless", "--frames", "250", "--data-dir", dir.string()});
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_NE(installed.out.find("scene: Title"), std::string::npos) << installed.out;
    EXPECT_EQ(installed.err.find("missing"), std::string::npos) << installed.err;
}

TEST_F(E2eProgramRun, BadCommandLinesAndSongsAreErrorsWithTheirStatus) {
    // One more than 2147483647, the largest signed 32-bit value. A bad option ends with status 2,
    // while a well-formed number naming no playable song, as below, ends with 1.
    const ProgramRun badOption = Start({"--song", "2147483648"});
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.err.find("--song: 2147483648 is too large"), std::string::npos) << badOption.err;

    const ProgramRun noSong = Start({"--headless", "--song", "9999", "--data-dir", dir.string()});
    EXPECT_EQ(noSong.status, 1);
    EXPECT_NE(noSong.err.find("cannot start song 9999"), std::string::npos) << noSong.err;

    const ProgramRun version = Start({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(version.out.rfind("keyfall ", 0), 0u) << version.out;
}
