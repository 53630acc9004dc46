/*
 * Checks that a process killed while saving leaves a complete, matching record behind. In each
 * round a forked child saves numbered records in a loop and reports its first save through a pipe;
 * the parent then kills it after a random delay, reopens the store and compares the text with what
 * RecordFor gives for the stored step. The folder is kept between rounds, so the step has to keep
 * growing.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"
#include "progression/UserData.h"

namespace fs = std::filesystem;

namespace {
// The record the saving loop writes for step n; its length varies with n so a torn write shows.
UserData RecordFor(int n) {
    // Everything here depends on n alone, so the parent can rebuild the expected text from the
    // step number. For n = 200 the experience is 1400 % 1000 = 400, the song index is 0 and the
    // name has 6 characters.
    UserData record;
    record.commonData.jewel = n;
    record.levelData.userExp = n * 7 % 1000;
    auto& songs = record.contentData.SongData(static_cast<size_t>(n % 40));
    for (auto& song : songs) song.playCount = n;
    record.customTileData.customTileList[0].name = std::string(static_cast<size_t>(n % 97), 'x');
    return record;
}

// Keeps saving the next records until killed; writes one byte to `ready` after the first save.
[[noreturn]] void SaveForever(const std::string& dir, int ready) {
    FilePrefsStore store(dir);
    // Carries on from the step found on disk, so a new child's first save is already higher than
    // the last one checked.
    int n = store.GetInt("step", 0);
    bool told = false;
    for (int i = 0; i < 1000000; ++i) {
        ++n;
        store.SetString("UserData", RecordFor(n).ToText());
        store.SetInt("step", n);
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process.
        if (!store.Save()) _exit(2);
        if (!told) {
            const char byte = 1;
            if (::write(ready, &byte, 1) != 1) _exit(3);
            told = true;
        }
    }
    _exit(0);
}
}  // namespace

TEST(ProgressionCrashSafety, KillingASavingProcessAlwaysLeavesASavedRecord) {
    const fs::path dir = fs::temp_directory_path() / ("keyfall-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The fixed seed repeats the same series of delays on each run, though where a kill lands
    // still depends on timing.
    std::mt19937 random(20240310);
    int previous = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(dir.string(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early the read returns 0
        // at end of file instead of blocking forever.
        const bool started = ::read(pipeFds[0], &byte, 1) == 1;
        ::close(pipeFds[0]);
        // Kill somewhere inside a later save.
        ::usleep(std::uniform_int_distribution<unsigned>(0, 1500)(random));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before its files are opened again.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the saving process failed before its first save, status " << status;

        FilePrefsStore reloaded(dir.string());
        ASSERT_TRUE(reloaded.SetAsideFiles().empty()) << "round " << round << ": a torn file";
        const int step = reloaded.GetInt("step", -1);
        ASSERT_GT(step, previous) << "round " << round << ": lost a completed save";
        // Step and record go out in the same Save, so a mismatch would mean parts of two saves
        // were mixed.
        ASSERT_EQ(reloaded.GetString("UserData"), RecordFor(step).ToText()) << "round " << round;
        // With exceptions turned off, a parse failure gives a discarded value, which the is_object
        // check catches.
        const auto json = nlohmann::ordered_json::parse(reloaded.GetString("UserData"), nullptr, false);
        ASSERT_TRUE(json.is_object());
        UserData record;
        record.ReadJson(json);
        ASSERT_EQ(record.commonData.jewel, step);
        previous = step;
    }
    EXPECT_GE(previous, 200) << "every round saved at least once";
    fs::remove_all(dir);
}
