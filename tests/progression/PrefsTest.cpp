/*
 * Exercises the preferences store against real files in a temporary folder, and the rules that
 * choose the data folder. Most tests plant a main file or a backup, open a FilePrefsStore on the
 * folder, and look at both the values and the files left behind. The behaviour they pin down is
 * that a bad main file is renamed and kept, the backup takes its place where there is one, and a
 * later save writes a main file that can be read again. Prefs and DataFolder hold state for the
 * whole program, so the tests that change them put it back at the end.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/PrefsFileFormat.h"

namespace fs = std::filesystem;

namespace {
class ProgressionPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and neighbouring tests out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("keyfall-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Main() const { return dir / "prefs.json"; }
    fs::path Backup() const { return dir / "prefs.json.bak"; }
    static void Write(const fs::path& file, const std::string& text) {
        // Binary mode keeps the bytes exactly as given, which the byte-for-byte comparison depends
        // on.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Looks at the folder itself rather than asking the store, so the store's own list can be
    // checked against it.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.path().filename().string().find(".bad-") != std::string::npos) out.push_back(e.path());
        }
        return out;
    }

    fs::path dir;
};
}  // namespace

TEST_F(ProgressionPrefs, TextsAndIntegersAreSeparateKinds) {
    MemoryPrefsStore store;
    store.SetString("name", "ruby");
    store.SetInt("year", 2009);
    EXPECT_EQ(store.GetString("name"), "ruby");
    EXPECT_EQ(store.GetInt("year"), 2009);
    EXPECT_EQ(store.GetInt("name", -1), -1) << "a text read as an integer gives the default";
    EXPECT_EQ(store.GetString("year", "none"), "none");
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    EXPECT_TRUE(store.HasKey("year"));
    store.DeleteKey("year");
    EXPECT_FALSE(store.HasKey("year"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
}

TEST_F(ProgressionPrefs, FileStoreKeepsValuesAcrossReloads) {
    {
        // The inner scope ends this store before the second one opens the folder, so the values
        // can come only from the file.
        FilePrefsStore store(dir.string());
        store.SetString("UserData", "{\"a\":1}");
        store.SetInt("VGFP_Ages", 13);
        store.SetString("unicode", "음악 ♪");
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore again(dir.string());
    EXPECT_EQ(again.GetString("UserData"), "{\"a\":1}");
    EXPECT_EQ(again.GetInt("VGFP_Ages"), 13);
    EXPECT_EQ(again.GetString("unicode"), "음악 ♪");
    EXPECT_TRUE(again.SetAsideFiles().empty());
}

TEST_F(ProgressionPrefs, SavingKeepsThePreviousVersionAsBackupAndLeavesNoTemporaryFile) {
    FilePrefsStore store(dir.string());
    store.SetInt("n", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(Backup())) << "nothing to back up before the first save";
    store.SetInt("n", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    FilePrefsStore previous(dir.string());
    // The main file holds the latest save.
    EXPECT_EQ(previous.GetInt("n"), 2);
    // With the main file gone the store has to use the backup, which holds the value from the save
    // before: 1.
    fs::remove(Main());
    FilePrefsStore fromBackup(dir.string());
    EXPECT_EQ(fromBackup.GetInt("n"), 1);
}

TEST_F(ProgressionPrefs, UnreadableFileFallsBackToTheBackupAndIsKeptAside) {
    {
        FilePrefsStore store(dir.string());
        store.SetString("k", "old");
        ASSERT_TRUE(store.Save());
        // The second save moves "old" into the backup, so the two files differ and the value read
        // later shows which one was used.
        store.SetString("k", "new");
        ASSERT_TRUE(store.Save());
    }
    const std::string garbage = "{\"k\": \"new\", trunc";
    Write(Main(), garbage);
    FilePrefsStore store(dir.string());
    EXPECT_EQ(store.GetString("k"), "old");
    ASSERT_EQ(store.SetAsideFiles().size(), 1u);
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Read(aside[0]), garbage) << "the bad file is kept byte for byte";
    // A search from the end limited to position 0 matches only at the start, so this tests for a
    // prefix.
    EXPECT_EQ(aside[0].filename().string().rfind("prefs.json.bad-", 0), 0u);

    // The next save writes a sound main file again and keeps the good backup.
    ASSERT_TRUE(store.Save());
    FilePrefsStore reloaded(dir.string());
    EXPECT_EQ(reloaded.GetString("k"), "old");
}

TEST_F(ProgressionPrefs, UnreadableFileWithoutBackupStartsEmptyButIsNotDeleted) {
    // The array and the quoted text are valid JSON, yet they are refused because the top level
    // must be an object of keys.
    for (const std::string bad : {"", "[1,2]", "not json", "\"text\""}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(Main(), bad);
        FilePrefsStore store(dir.string());
        EXPECT_FALSE(store.HasKey("k")) << bad;
        EXPECT_EQ(SetAsideFiles().size(), 1u) << bad;
        EXPECT_FALSE(fs::exists(Main())) << bad;
    }
}

TEST_F(ProgressionPrefs, FilesThatCannotBeReadAreSetAsideWithOneLineInsteadOfAborting) {
    struct Case {
        const char* what;
        // Puts the unreadable thing at the given path, which must be free at that moment.
        std::function<void(const fs::path&)> plant;
        const char* said;
    };
    // Each case fails in its own way and must neither hang nor abort the program. An ordinary open
    // of a FIFO with no writer would block for good, and 65 brackets are one level past the limit
    // of 64.
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "Is a directory"},
        // Reading /proc/self/mem at offset 0 fails with EIO, as a failing disk does.
        {"a read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); },
         "Input/output error"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"JSON nested 65 deep",
         [](const fs::path& p) { Write(p, std::string(65, '[') + std::string(65, ']')); },
         "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            FilePrefsStore good(dir.string());
            good.SetString("k", "kept");
            ASSERT_TRUE(good.Save());
            ASSERT_TRUE(good.Save());
        }
        // Makes sure a sound backup exists, then frees the main path, since a symlink or a FIFO
        // cannot be created over an existing file.
        fs::copy_file(Main(), Backup(), fs::copy_options::overwrite_existing);
        fs::remove(Main());
        c.plant(Main());
        testing::internal::CaptureStderr();
        FilePrefsStore store(dir.string());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.GetString("k"), "kept") << c.what << ": the backup is used";
        EXPECT_NE(err.find(c.said), std::string::npos) << c.what << ": " << err;
        // The first line break being the last character means exactly one line. The check above
        // already rules out an empty text.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": one line";
        EXPECT_EQ(SetAsideFiles().size(), 1u) << c.what;
        ASSERT_TRUE(store.Save()) << c.what;
        // Opening the folder once more proves that the save replaced the planted thing with a
        // readable file.
        EXPECT_EQ(FilePrefsStore(dir.string()).GetString("k"), "kept") << c.what;
    }
}

TEST_F(ProgressionPrefs, TextsThatAreNotUtf8AreSavedNotThrown) {
    FilePrefsStore store(dir.string());
    // The bytes ff and fe never occur in valid UTF-8.
    store.SetString("name", std::string("tile \xff\xfe"));
    ASSERT_TRUE(store.Save());
    // Only the valid beginning is compared; what becomes of the two bad bytes is left open.
    EXPECT_EQ(FilePrefsStore(dir.string()).GetString("name").rfind("tile ", 0), 0u);
}

TEST_F(ProgressionPrefs, BadMainAndBadBackupAreBothKept) {
    Write(Main(), "{");
    Write(Backup(), "}");
    FilePrefsStore store(dir.string());
    // The two files need different names when set aside, or one would overwrite the other.
    EXPECT_EQ(SetAsideFiles().size(), 2u);
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilePrefsStore(dir.string()).GetInt("fresh"), 1);
}

TEST_F(ProgressionPrefs, SaveReportsAFolderThatCannotBeWritten) {
    // A plain file stands where a parent folder is needed. Unlike missing write permission, this
    // also fails for the root user.
    const fs::path blocker = dir / "file-not-folder";
    Write(blocker, "x");
    FilePrefsStore store((blocker / "sub").string());
    store.SetInt("n", 1);
    EXPECT_FALSE(store.Save());
}

TEST_F(ProgressionPrefs, ProgramStoreSwitchesBetweenMemoryAndFile) {
    Prefs::UseFileStore(dir.string());
    Prefs::SetString("UserData", "x");
    ASSERT_TRUE(Prefs::Save());
    Prefs::UseMemoryStore();
    // Switching to memory starts without the file's values, so finding the key after switching
    // back shows that it came from disk.
    EXPECT_FALSE(Prefs::HasKey("UserData"));
    Prefs::UseFileStore(dir.string());
    EXPECT_EQ(Prefs::GetString("UserData"), "x");
    // Leaves the program on the memory store, because this folder is deleted when the test ends.
    Prefs::UseMemoryStore();
}

TEST(ProgressionDataFolder, OutsideNamesBecomePlainNamesInsideTheFolder) {
    // Only the part after the last slash or backslash is kept, and control characters are dropped.
    // A name with nothing usable left becomes empty, which FilePath passes on as an empty path.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/ShareImage.png", "ShareImage.png"},
        {"../../etc/passwd", "passwd"},
        {"a\\b\\c.png", "c.png"},
        {"promo 1.png", "promo 1.png"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"dir/", ""},
        {"x\n.png", "x.png"},
    };
    for (const auto& [outside, plain] : cases)
        EXPECT_EQ(DataFolder::PlainFileName(outside), plain) << outside;

    const fs::path dir = fs::temp_directory_path() / ("keyfall-folder-" + std::to_string(::getpid()));
    DataFolder::SetPath(dir.string());
    EXPECT_EQ(DataFolder::Path(), dir.string() + "/");
    // Setting the path also creates the folder.
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(DataFolder::FilePath("/ShareImage.png"), dir.string() + "/ShareImage.png");
    EXPECT_EQ(DataFolder::FilePath("../"), "");
    DataFolder::SetPath("");
    fs::remove_all(dir);
}

TEST(ProgressionDataFolder, DefaultFollowsXdgDataHomeAndTheOptionOverridesIt) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataFolder::DefaultPath(), "/tmp/xdg-test/keyfall/");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the home folder is used instead, which can only be
    // checked where HOME is set.
    if (const char* home = std::getenv("HOME"); home && *home) {
        EXPECT_EQ(DataFolder::DefaultPath(), std::string(home) + "/.local/share/keyfall/");
    }
    // A variable that was not set is removed again rather than left as an empty one.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    std::vector<std::string> args = {"keyfall", "--headless", "--data-dir", "/tmp/kf-data-arg", "--x"};
    EXPECT_TRUE(DataFolder::ApplyArguments(args));
    // The option and its value are both taken out, and the other arguments keep their order for
    // whoever parses them next.
    EXPECT_EQ(args, (std::vector<std::string>{"keyfall", "--headless", "--x"}));
    std::vector<std::string> joined = {"keyfall", "--data-dir=/tmp/kf-data-arg2"};
    EXPECT_TRUE(DataFolder::ApplyArguments(joined));
    EXPECT_EQ(DataFolder::Path(), "/tmp/kf-data-arg2/");
    std::vector<std::string> missing = {"keyfall", "--data-dir"};
    // An option with no value after it is reported as an error.
    EXPECT_FALSE(DataFolder::ApplyArguments(missing));
    DataFolder::SetPath("");
    fs::remove_all("/tmp/kf-data-arg2");
}

TEST_F(ProgressionPrefs, HostileFilesAreReadInLinearTimeOrRefusedWhole) {
    // Builds an object with exactly count keys: for 3 it is k1, k2 and then k. As k comes last,
    // finding it shows that the text was read to its end.
    const auto keys = [](size_t count) {
        std::string text = "{";
        for (size_t i = 1; i < count; ++i) text += "\"k" + std::to_string(i) + "\":1,";
        return text + "\"k\":\"kept\"}";
    };
    // Here k comes first, so a reader that kept what it had before reaching the limit would be
    // caught. The loop alone writes one value more than the bound.
    std::string bigArray = "{\"k\":\"kept\",\"a\":[";
    for (size_t i = 0; i <= PrefsFileFormat::MaxValues; ++i) bigArray += "1,";
    bigArray += "1]}";
    struct Case {
        const char* what;
        std::string text;
        const char* said;  // empty: read
    };
    // The first case sits exactly on the key limit and must be read; the second has one key more.
    // In the last, the filler alone fills the permitted size and the eight characters around it
    // push the file over.
    const Case cases[] = {
        {"keys at the bound", keys(PrefsFileFormat::MaxKeys), ""},
        {"more keys than the store keeps", keys(PrefsFileFormat::MaxKeys + 1), "keys"},
        {"an array past the bound", bigArray, "values"},
        {"invalid UTF-8", "{\"k\":\"\xff\xfe\"}", "not valid UTF-8"},
        {"larger than the store reads", "{\"k\":\"" + std::string(PrefsFileFormat::MaxFileBytes, 'x') + "\"}",
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(Main(), c.text);
        testing::internal::CaptureStderr();
        FilePrefsStore store(dir.string());
        const std::string err = testing::internal::GetCapturedStderr();
        if (!*c.said) {
            EXPECT_EQ(store.GetString("k"), "kept");
            EXPECT_TRUE(SetAsideFiles().empty()) << err;
            continue;
        }
        EXPECT_FALSE(store.HasKey("k")) << "refused whole, not read in part";
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(SetAsideFiles().size(), 1u) << "kept aside, never dropped";
    }
}

TEST_F(ProgressionPrefs, ARecordTheReaderWouldRefuseIsNeverWritten) {
    FilePrefsStore store(dir.string());
    store.SetString("k", "kept");
    ASSERT_TRUE(store.Save());
    // Adds one key more than the limit on top of k, so the record is two keys too large.
    for (size_t i = 0; i <= PrefsFileFormat::MaxKeys; ++i) store.SetInt("n" + std::to_string(i), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Save());
    store.SaveInBackground();
    // The background write reports its result through LastWriteOk, which means something only once
    // the pending writes are finished.
    store.WaitForWrites();
    EXPECT_FALSE(store.LastWriteOk());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be read back"), std::string::npos);
    // A new store reads what is on disk, while the first still holds the rejected keys in memory.
    FilePrefsStore reread(dir.string());
    EXPECT_EQ(reread.GetString("k"), "kept");
    EXPECT_FALSE(reread.HasKey("n0")) << "the last good file stays";
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(ProgressionPrefs, AMissingFileRecoveredFromTheBackupIsSaid) {
    {
        FilePrefsStore good(dir.string());
        good.SetString("k", "kept");
        ASSERT_TRUE(good.Save());
    }
    // Leaves a good backup and no main file, so there is nothing bad to set aside, but the
    // player's data may be one save old and the log has to say so.
    fs::rename(Main(), Backup());
    testing::internal::CaptureStderr();
    FilePrefsStore store(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetString("k"), "kept");
    EXPECT_NE(err.find("recovered the previous version"), std::string::npos) << err;
}
