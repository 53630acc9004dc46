/*
 * Follows a player's own song from a MIDI or JSON file through PlayerSongLibrary into the songs
 * folder, and from there into the game's tables, headless games and best scores. The fixture
 * builds a temporary tree in which source files go under "in" and the library writes under "data".
 * The managers read the songs folder when they load, so a test that looks an import up in
 * GameDataManager calls Restart first and fetches its pointers afterwards. Other tests stay at the
 * library level and compare the folder's contents, or run an import through SongImportJob.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/SongImport.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/PlayerSongLibrary.h"
#include "data/SongImportJob.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager.h"
#include "platform/core/Runtime.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerDataManager.h"
#include "tests/data/chart/midi/MidiBuilder.h"
#include "tests/support/RuntimeFixture.h"

namespace fs = std::filesystem;

namespace {
class PlayerSongs : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The process id keeps test programs that run side by side out of each other's tree. Ids
        // get reused by the system, so a tree left by a run that was cut short is deleted before
        // the folders are made.
        root = fs::temp_directory_path() / ("keyfall-player-songs-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "in");
        // This has to come before the test body first asks for a manager, because loading reads
        // the songs folder under this path.
        DataFolder::SetPath((root / "data").string());
        Prefs::UseMemoryStore();
        GameLaunch::Reset();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // The current song and the launch state are reached through static calls and outlive the
        // fixture object, so they are reset here. The data path is changed before its folder is
        // deleted, so it no longer points into the removed tree.
        GameManager::SetGameSong(nullptr);
        GameLaunch::Reset();
        DataFolder::SetPath("");
        fs::remove_all(root);
    }
    // A new run of the program: the managers load the tables and the songs folder again.
    static void Restart() { Runtime::Get().Shutdown(); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = root / "in" / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the path is returned. Binary mode keeps MIDI bytes from being changed as line ends.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Both the track name and firstKey shape the song: the same pair under another file name gives
    // a duplicate, while the tests that need distinct songs change both.
    fs::path WriteMidi(const std::string& name, const std::string& trackName, int firstKey = 60) const {
        MidiBuilder::Track track;
        track.Name(trackName);
        // The melody key cycles through five values over a constant key 48, so firstKey 60 gives
        // 60, 61, 62, 63, 64, 60 and so on. Twelve steps of 240 ticks, at 480 ticks to a quarter
        // note, last six quarter notes.
        for (int i = 0; i < 12; ++i)
            track.On(0, 48).On(0, firstKey + i % 5).Off(240, firstKey + i % 5).Off(0, 48);
        return Write(name, MidiText(track));
    }
    static std::string MidiText(const MidiBuilder::Track& track) {
        const auto bytes = MidiBuilder::File(0, 480, {track.Chunk()});
        return std::string(bytes.begin(), bytes.end());
    }
    // A snapshot of the data folder as "path:size" strings, with size 0 for folders. Two equal
    // snapshots mean that nothing was added, removed or resized in between. The error code makes a
    // folder that does not exist yet give an empty set instead of an exception.
    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& item : fs::recursive_directory_iterator(root / "data", ec))
            names.insert(item.path().string() + ":" +
                         std::to_string(item.is_regular_file() ? fs::file_size(item) : 0));
        return names;
    }
    fs::path root;
};
}  // namespace

TEST_F(PlayerSongs, AnImportedMidiIsPlayedAfterTheBuiltInSongsUnlockedAndWithItsOwnRecords) {
    // Asking for the count loads the managers before the import, so it is the baseline without the
    // player's song.
    const auto builtIn = GameDataManager::Instance()->songs.Count();
    std::string error;
    const auto added = PlayerSongLibrary::Import(WriteMidi("tune.mid", "Evening - Tune/1").string(), error);
    ASSERT_TRUE(added) << error;
    EXPECT_EQ(added->id, PlayerSongLibrary::kFirstId);
    // The dash and the slash each become one space and runs of spaces are kept, so " - " turns
    // into three spaces. In the file name below, the dash after the id is therefore the sole one.
    EXPECT_EQ(added->title, "Evening   Tune 1");
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "songs" / "1000-Evening   Tune 1.json"));

    Restart();
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_EQ(data->songs.Count(), builtIn + 1);
    int position = 0;
    // The table is walked in order: positions 0 to builtIn - 1 must hold the ids of the same
    // number, which leaves the import last, with id 1000 instead of its position.
    for (const auto& [id, song] : data->songs) {
        if (position < static_cast<int>(builtIn)) {
            EXPECT_EQ(id, position) << "built-in ids stay as they were";
        }
        ++position;
    }
    SongData* song = data->GetSong(1000);
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->GetSongEngTitle(), "Evening   Tune 1");
    EXPECT_EQ(LocalizingStringManager::Instance()->GetSongName(1000), "Evening   Tune 1");
    EXPECT_TRUE(PlayerDataManager::Instance()->IsSongUnlock(1000));

    for (const ModeType mode : {ModeType::Slow, ModeType::Fast}) {
        // The fast mode never ends by itself: the bot misses on purpose after two passes.
        GameLaunch::DirectStart start{mode, true};
        start.fastPasses = 2;
        // The song pointer must come from the managers now loaded, which is why the loop fetches
        // it again after its Restart.
        const auto result = GameLaunch::RunHeadless(song, start);
        ASSERT_TRUE(result.has_value());
        // A slow game ends by clearing the song, while a fast one ends by the deliberate miss and
        // so does not count as cleared.
        EXPECT_EQ(result->cleared, mode == ModeType::Slow) << result->ToString();
        EXPECT_GT(result->perfect, 0) << result->ToString();
        // The bot's hits are all perfect, so one great or cool would mean that its timing and the
        // judging have drifted apart.
        EXPECT_EQ(result->great + result->cool, 0) << result->ToString();
        Restart();
        song = GameDataManager::Instance()->GetSong(1000);
    }
    EXPECT_TRUE(PlayerDataManager::Instance()->ChangeBestScore(ModeType::Slow, 1000, 77));
    EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(ModeType::Slow, 1000), 77);
    // Song 0 was never given a score and still reads 0, so the 77 went to the imported song's own
    // record.
    EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(ModeType::Slow, 0), 0);
}

TEST_F(PlayerSongs, IdsAreNeverHandedOutTwiceAndARemovedSongTakesOnlyItself) {
    std::string error;
    const auto first = PlayerSongLibrary::Import(WriteMidi("a.mid", "A", 60).string(), error);
    const auto second = PlayerSongLibrary::Import(WriteMidi("b.mid", "B", 62).string(), error);
    ASSERT_TRUE(first && second) << error;
    // The test goes by distance from the first id: the songs get 1000 and 1001, and the one added
    // after the removal gets 1002.
    EXPECT_EQ(second->id, first->id + 1);
    // The same song again is recognised, not copied.
    const auto again = PlayerSongLibrary::Import(WriteMidi("a2.mid", "A", 60).string(), error);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->alreadyPresent);
    EXPECT_EQ(again->id, first->id);

    // The chart is deleted directly, as a player might do in a file manager, so the library gets
    // no call and has to cope with the gap at the next start. The list must begin with the first
    // import for this to hit the right song.
    fs::remove(PlayerSongLibrary::List().front().chartPath);
    Restart();
    EXPECT_EQ(GameDataManager::Instance()->GetSong(first->id), nullptr);
    ASSERT_NE(GameDataManager::Instance()->GetSong(second->id), nullptr);
    const auto third = PlayerSongLibrary::Import(WriteMidi("c.mid", "C", 64).string(), error);
    ASSERT_TRUE(third) << error;
    // Filling the gap at 1000 would hand the new song the best scores stored under that id.
    EXPECT_EQ(third->id, second->id + 1) << "the removed song's id (and records) are not reused";
}

TEST_F(PlayerSongs, BadFilesAreRefusedWithOneLineAndTouchNothing) {
    std::string error;
    // One good import comes first, so the snapshot below has a real song in it that a refused
    // import could damage.
    ASSERT_TRUE(PlayerSongLibrary::Import(WriteMidi("ok.mid", "Ok").string(), error)) << error;
    const std::string truncated = MidiText(MidiBuilder::Track().On(0, 60).Off(480, 60));
    // A case pairs a path with text its error must contain. Losing its last 5 bytes leaves the cut
    // file's track shorter than the length its chunk header declares. The drum case has its one
    // note on channel 9 counted from 0, the General MIDI percussion channel, so no melody is left
    // to play.
    const std::vector<std::pair<fs::path, std::string>> cases = {
        {Write("cut.mid", truncated.substr(0, truncated.size() - 5)), "truncated"},
        {Write("drums.mid", MidiText(MidiBuilder::Track().On(0, 36, 90, 9).Off(240, 36, 9))), "drum"},
        {Write("text.mid", "hello"), "MThd"},
        {Write("broken.json", "{\"header\": {"), ""},
        {Write("empty.json", R"({"header": {"name": "x", "slow": "100,4", "fast": "130,6"}, "tracks": []})"),
         "no tiles"},
        {Write("song.txt", truncated), ".mid and .json"},
        {root / "in" / "missing.mid", "cannot read"},
        {root / "in", "folder"},
    };
    const auto before = FolderFiles();
    for (const auto& [path, part] : cases) {
        SCOPED_TRACE(path.string());
        // Cleared so that a message left by the previous case cannot satisfy the checks of this
        // one.
        error.clear();
        EXPECT_FALSE(PlayerSongLibrary::Import(path.string(), error));
        EXPECT_NE(error.find(part), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(FolderFiles(), before);
    }
}

TEST_F(PlayerSongs, TitlesFromOutsideBecomePlainFileNames) {
    // Path characters and control characters turn into spaces, the ends are trimmed, and a title
    // with nothing left becomes "Song". The limit is 48 bytes, not letters: 47 x's and a two-byte
    // é make 49 bytes, and since a cut at 48 would split the é, it is dropped whole and 47 bytes
    // remain.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../../etc/passwd", "etc passwd"},
        {"..", "Song"},
        {"", "Song"},
        {"Bach - Air", "Bach   Air"},
        {"a\nb\tc", "a b c"},
        {std::string(60, 'x'), std::string(48, 'x')},
        {std::string(47, 'x') + "\xC3\xA9", std::string(47, 'x')},
    };
    for (const auto& [title, safe] : cases) EXPECT_EQ(PlayerSongLibrary::SafeTitle(title), safe) << title;
}

TEST_F(PlayerSongs, InspectingWritesNothingAndAChosenPartAndTitleAreImported) {
    // Track 1 holds the tune, track 2 a low accompaniment.
    MidiBuilder::Track tune, low;
    tune.Name("Tune");
    low.Name("Low");
    for (int i = 0; i < 16; ++i) tune.On(0, 72 + i % 5).Off(480, 72 + i % 5);
    for (int i = 0; i < 16; ++i) low.On(0, 40 + i % 3).On(0, 47).Off(480, 40 + i % 3).Off(0, 47);
    // A format 1 file whose first track carries just a name. That name becomes the song's title,
    // and as the track has no notes it is not offered as a part, so there are two candidates for
    // three tracks.
    const auto bytes = MidiBuilder::File(
        1, 480, {MidiBuilder::Track().Name("Two Hands").Chunk(), tune.Chunk(), low.Chunk()});
    const fs::path file = Write("two.mid", std::string(bytes.begin(), bytes.end()));

    std::string error;
    const auto before = FolderFiles();
    const auto inspection = PlayerSongLibrary::Inspect(file.string(), error);
    ASSERT_TRUE(inspection) << error;
    EXPECT_EQ(FolderFiles(), before);
    EXPECT_TRUE(inspection->isMidi);
    EXPECT_EQ(inspection->title, "Two Hands");
    ASSERT_EQ(inspection->choice.candidates.size(), 2u);
    // Choices are positions in the candidate list, counted from 0, so 0 is the track named "Tune".
    EXPECT_EQ(inspection->choice.chosen, std::vector<int>{0});
    EXPECT_EQ(inspection->choice.candidates[0].name, "Tune");

    PlayerSongLibrary::ImportOptions options;
    // Candidate 1 is "Low", which the file holds as track 2, because the name track comes before
    // the two parts. That is why the melody text below speaks of track 2.
    options.melody = {1};
    options.title = "My Low Song";
    const auto added = PlayerSongLibrary::Import(file.string(), options, error);
    ASSERT_TRUE(added) << error;
    EXPECT_EQ(added->title, "My Low Song");
    EXPECT_NE(added->melody.find("track 2 \"Low\""), std::string::npos) << added->melody;
    ASSERT_EQ(added->parts.size(), 2u);
    EXPECT_FALSE(added->parts[0].chosen);
    EXPECT_TRUE(added->parts[1].chosen);
    // The same by track number, as --tracks gives it: the same chart, so the same song.
    PlayerSongLibrary::ImportOptions byTrack;
    // Here the number is the file's own track number, not a position among the candidates, so 2
    // selects the same part as melody {1} did.
    byTrack.tracks = {{2}};
    byTrack.title = "My Low Song";
    const auto again = PlayerSongLibrary::Import(file.string(), byTrack, error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->alreadyPresent);
    EXPECT_EQ(again->id, added->id);

    // With two candidates the valid positions are 0 and 1. One out of range is refused by name
    // instead of falling back to the automatic choice.
    options.melody = {5};
    EXPECT_FALSE(PlayerSongLibrary::Import(file.string(), options, error));
    EXPECT_NE(error.find("no part 5"), std::string::npos) << error;
}

// Duplicates are found through the index, which a folder from before it gets once; a removed song
// takes its index entry along, and an interrupted import's temporary files are cleared away.
TEST_F(PlayerSongs, TheIndexFindsDuplicatesAndRemovingASongTakesOnlyItsFiles) {
    std::string error;
    const auto first = PlayerSongLibrary::Import(WriteMidi("a.mid", "A", 60).string(), error);
    const auto second = PlayerSongLibrary::Import(WriteMidi("b.mid", "B", 62).string(), error);
    ASSERT_TRUE(first && second) << error;
    const fs::path songs = root / "data" / "songs";
    // A folder from before the index: it is rebuilt from the charts once.
    fs::remove_all(songs / ".index");
    const auto again = PlayerSongLibrary::Import(WriteMidi("b2.mid", "B", 62).string(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->alreadyPresent);
    EXPECT_EQ(again->id, second->id);
    // One index entry for each of the two songs: the rebuild restored both, and the recognised
    // duplicate added none.
    EXPECT_EQ(std::distance(fs::directory_iterator(songs / ".index"), fs::directory_iterator()), 2);

    // Left by an import killed half-way, minutes ago and now; and by an earlier version in the folder.
    fs::create_directories(songs / ".partial");
    const fs::path stale = songs / ".partial" / "1002-Cut.json.tmp",
                   fresh = songs / ".partial" / "1003-Busy.json.tmp";
    const fs::path old = songs / "999-Old.json.tmp";
    for (const fs::path& path : {stale, fresh, old}) std::ofstream(path) << "{\"header\"";
    // Setting the time back five minutes makes these two look abandoned, while the fresh file
    // keeps the present time. Age is what tells a dead import from a running one, so the limit
    // must stay below five minutes for this test.
    for (const fs::path& path : {stale, old})
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
    ASSERT_TRUE(PlayerSongLibrary::Import(WriteMidi("c.mid", "C", 64).string(), error)) << error;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "another import may still be writing it";
    EXPECT_TRUE(fs::exists(old)) << "an import never lists the songs folder";
    // Listing reads the songs folder itself, so this is where a leftover lying directly in it gets
    // swept out.
    PlayerSongLibrary::List();
    EXPECT_FALSE(fs::exists(old));

    ASSERT_TRUE(PlayerSongLibrary::Remove(first->id, error)) << error;
    EXPECT_FALSE(fs::exists(first->chartPath));
    EXPECT_TRUE(fs::exists(second->chartPath));
    // The count went from 2 to 3 with song C and is back at 2, so the removal took one entry
    // along.
    EXPECT_EQ(std::distance(fs::directory_iterator(songs / ".index"), fs::directory_iterator()), 2);
    EXPECT_FALSE(PlayerSongLibrary::Remove(first->id, error));
    EXPECT_NE(error.find("no song 1000"), std::string::npos) << error;
    // Added again, it is a new song: the removed one's id is not reused.
    const auto back = PlayerSongLibrary::Import(WriteMidi("a.mid", "A", 60).string(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->alreadyPresent);
    // Only the order is required here, so the test does not depend on how many ids were used up in
    // between.
    EXPECT_GT(back->id, second->id);
}

TEST_F(PlayerSongs, RemovingAPlayersSongTakesItsProgressAndItsRow) {
    std::string error;
    const auto added = PlayerSongLibrary::Import(WriteMidi("a.mid", "A", 60).string(), error);
    ASSERT_TRUE(added) << error;
    Restart();
    ASSERT_NE(GameDataManager::Instance()->GetSong(added->id), nullptr);
    // Two scores are stored, one for the import and one for built-in song 3, so that the removal
    // can be shown to clear the first and leave the second.
    PlayerDataManager::Instance()->ChangeBestScore(ModeType::Slow, added->id, 50);
    PlayerDataManager::Instance()->ChangeBestScore(ModeType::Slow, 3, 40);
    const size_t count = GameDataManager::Instance()->songs.Count();

    // No Restart follows: unlike removal through the library alone, this call must also take the
    // row and the score out of the managers that are already loaded.
    ASSERT_TRUE(RemovePlayerSong(added->id, error)) << error;
    EXPECT_EQ(GameDataManager::Instance()->GetSong(added->id), nullptr);
    EXPECT_EQ(GameDataManager::Instance()->songs.Count(), count - 1);
    EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(ModeType::Slow, added->id), 0);
    EXPECT_EQ(PlayerDataManager::Instance()->GetBestScore(ModeType::Slow, 3), 40) << "nothing else goes";
    // Id 3 lies below kFirstId, the first id given to a player's song.
    EXPECT_FALSE(RemovePlayerSong(3, error)) << "a built-in song is not the player's to remove";
    EXPECT_TRUE(GameDataManager::Instance()->GetSong(3));
}

TEST_F(PlayerSongs, AnImportJobRunsOffTheFrameAndHandsOverItsResultOnce) {
    auto job = SongImportJob::Start(WriteMidi("a.mid", "Job Song", 60).string(), {});
    // Wait blocks until the worker is finished, so Done and Take below do not depend on timing.
    job->Wait();
    EXPECT_TRUE(job->Done());
    std::string error;
    const auto added = job->Take(error);
    ASSERT_TRUE(added) << error;
    EXPECT_EQ(added->title, "Job Song");
    // The first Take gave the result away, so a second one comes back empty and the caller cannot
    // handle the same import twice.
    EXPECT_FALSE(job->Take(error));

    // A failed import still yields a job. The refusal and its message arrive through Take, just as
    // a result would.
    auto refused = SongImportJob::Start((root / "in" / "missing.mid").string(), {});
    refused->Wait();
    EXPECT_FALSE(refused->Take(error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// A tune of a few bars has no phrase boundary, yet a clear in the slow mode still reaches three
// speed-ups and pays as the rewards table says for tier 3.
TEST_F(PlayerSongs, AShortTuneClearedEarnsItsTier) {
    std::string error;
    const auto added = PlayerSongLibrary::Import(WriteMidi("short.mid", "Short Tune").string(), error);
    ASSERT_TRUE(added) << error;
    Restart();
    SongData* song = GameDataManager::Instance()->GetSong(added->id);
    ASSERT_NE(song, nullptr);
    const auto result = GameLaunch::RunHeadless(song, {ModeType::Slow, true});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->cleared) << result->ToString();
    EXPECT_EQ(result->speedUps, 3) << result->ToString();
    EXPECT_EQ(result->tier, 3) << result->ToString();
    // The amounts belong to the rewards table, so the test asks that something is paid and leaves
    // the figures free to change.
    EXPECT_GT(result->jewels, 0) << result->ToString();
    EXPECT_GT(result->exp, 0) << result->ToString();
}
