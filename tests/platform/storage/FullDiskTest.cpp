/*
 * Checks that the analytics log, the preferences store and the atomic file writer keep older data
 * whole when there is no room to write. The fixture gives each test its own folder and can lower
 * the process's file size limit, so that real writes fail partway. The first test instead hands
 * the log a made-up amount of free space. The others force a failure, lift the limit and read the
 * folder back to see what survived. The limit and the signal handler belong to the whole process,
 * so teardown puts both back.
 */
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsParams.h"
#include "platform/services/JsonlAnalytics.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"

namespace fs = std::filesystem;

namespace {
// A scratch data folder, and a way to make the disk "full" for this process: past a file size the
// kernel refuses to write (a short write, then EFBIG), as a full disk refuses.
class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps parallel runs apart. A process id can come round again,
        // so leftovers under the same name are removed first.
        folder =
            fs::temp_directory_path() / ("keyfall-fulldisk-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, the
        // signal leaves the write to fail with EFBIG, which the code under test can handle.
        oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    }
    void TearDown() override {
        DiskFullPast(RLIM_INFINITY);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
        fs::remove_all(folder);
    }
    // Moves the soft limit only; the hard limit stays as saved, so the soft one can be raised
    // again later. RLIM_INFINITY is cut down to the hard limit. The limit holds for the size of
    // each file, not for the folder's total. A failed ASSERT returns from this helper, not from
    // the calling test.
    void DiskFullPast(rlim_t bytes) {
        rlimit limit = saved;
        limit.rlim_cur = std::min(bytes, saved.rlim_max);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    std::string Read(const std::string& name) const {
        // A file that does not exist reads as an empty string, so Lines gives no lines for it.
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> lines;
        std::stringstream in(Read(name));
        // A closing newline adds no empty entry, while a last piece without a newline still counts
        // as a line.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static void Log(JsonlAnalytics& log, const std::string& name) {
        AnalyticsParams params;
        // The padding makes every logged line longer than 200 bytes, so a limit 50 bytes on falls
        // inside a line.
        params.Set("PADDING", std::string(200, 'x'));
        log.LogAppEvent(name, 1.0f, params);
    }

    fs::path folder;
    rlimit saved{};
    sighandler_t oldHandler = SIG_DFL;
};
}  // namespace

TEST_F(FullDiskTest, AnalyticsLeavesTheSpaceASaveNeeds) {
    // The temporary stream closes at the end of this statement, so the 1000 bytes are in the file
    // before the log is made.
    std::ofstream(folder / FilePrefsStore::FileName) << std::string(1000, ' ');
    // The margin plus three times the size of the preferences file. The cases below sit on both
    // sides of it: one byte less drops the event, the exact number lets it through.
    const uintmax_t needed = JsonlAnalytics::ReserveMarginBytes + 3 * 1000;
    struct Case {
        uintmax_t freeBytes;
        bool written;
    };
    for (const Case c :
         {Case{0, false}, Case{needed - 1, false}, Case{needed, true}, Case{needed * 4, true}}) {
        SCOPED_TRACE(c.freeBytes);
        // Each case starts without a log file, so the line count belongs to that case alone.
        fs::remove(folder / JsonlAnalytics::FileName);
        JsonlAnalytics log(folder.string(), JsonlAnalytics::DefaultMaxBytes, [] { return std::string("t"); });
        log.SetFreeSpaceProbe([&c] { return c.freeBytes; });
        Log(log, "GAME_STARTED");
        EXPECT_EQ(Lines(JsonlAnalytics::FileName).size(), c.written ? 1u : 0u);
        EXPECT_EQ(log.droppedCount(), c.written ? 0 : 1);
    }
}

TEST_F(FullDiskTest, AFailedAppendLeavesNoTornLineAndTheNextStartsOnItsOwn) {
    JsonlAnalytics log(folder.string(), JsonlAnalytics::DefaultMaxBytes, [] { return std::string("t"); });
    Log(log, "FIRST");
    const uintmax_t before = fs::file_size(folder / JsonlAnalytics::FileName);
    DiskFullPast(before + 50);  // room for part of the next line only
    Log(log, "SECOND");
    EXPECT_EQ(fs::file_size(folder / JsonlAnalytics::FileName), before) << "the part written was cut off";
    EXPECT_EQ(log.droppedCount(), 1);
    DiskFullPast(RLIM_INFINITY);
    Log(log, "THIRD");
    // A crash in the middle of a line leaves it torn; the next event still gets a line of its own.
    std::ofstream(folder / JsonlAnalytics::FileName, std::ios::app) << "{\"time\":\"t\",\"na";
    Log(log, "FOURTH");
    const auto lines = Lines(JsonlAnalytics::FileName);
    // If FOURTH had been joined to the torn piece there would be three lines; if SECOND had left a
    // fragment, the names below would differ.
    ASSERT_EQ(lines.size(), 4u);
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object and is
        // listed as torn.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        names.push_back(json.is_object() ? json.value("name", "?") : "<torn>");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FIRST", "THIRD", "<torn>", "FOURTH"}));
}

TEST_F(FullDiskTest, ASaveThatFindsTheDiskFullKeepsTheLastRecordAndNoTemporaryFile) {
    {
        FilePrefsStore store(folder.string());
        store.SetString("UserData", "first");
        ASSERT_TRUE(store.Save());
        DiskFullPast(100);
        store.SetString("UserData", std::string(5000, 'x'));
        EXPECT_FALSE(store.Save());
        // The same failure again on the background path; its result is asked for only after the
        // wait, when the write has ended.
        store.SaveInBackground();
        store.WaitForWrites();
        EXPECT_FALSE(store.LastWriteOk());
        DiskFullPast(RLIM_INFINITY);
    }
    EXPECT_FALSE(fs::exists(folder / (std::string(FilePrefsStore::FileName) + ".tmp")));
    // A second store reads from disk, so the value comes from the file and not from the first
    // store's memory.
    FilePrefsStore reread(folder.string());
    EXPECT_EQ(reread.GetString("UserData"), "first");
    EXPECT_TRUE(reread.SetAsideFiles().empty());
}

TEST_F(FullDiskTest, TheAtomicWriterLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string path = (folder / "file.bin").string();
    // Both modes must fail the same way. Write returns null on success and something else on
    // failure, and each pass starts by writing "old" again.
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(durable);
        ASSERT_EQ(AtomicFile::Write(path, "old", {.durable = durable}), nullptr);
        DiskFullPast(100);
        EXPECT_NE(AtomicFile::Write(path, std::string(5000, 'n'), {.durable = durable}), nullptr);
        DiskFullPast(RLIM_INFINITY);
        EXPECT_EQ(Read("file.bin"), "old");
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    ASSERT_EQ(AtomicFile::Write(path, "new", {.keepPreviousAs = path + ".bak"}), nullptr);
    EXPECT_EQ(Read("file.bin"), "new");
    EXPECT_EQ(Read("file.bin.bak"), "old");
}
