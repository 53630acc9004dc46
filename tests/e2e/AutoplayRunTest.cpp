/*
 * Plays whole songs with the autoplay bot and checks the result of the run: slow mode for every
 * shipped song, fast mode, a planned miss and a start through the scene switch. RunHeadless steps
 * the game itself and returns no result if the run does not end; the last test steps the runtime
 * by hand. The song to play and the launch state are static, so the fixture clears them after a
 * test.
 */
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager_JudgementLine.h"
#include "gameplay/GameSceneView.h"
#include "gameplay/SongData.h"
#include "gameplay/TileGenerateType.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {
class E2eAutoplayTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Prefs::UseMemoryStore();
        GameLaunch::Reset();
        UseTestAudio(recorder);
    }
    void TearDown() override {
        // The mixer has to let go of the recorder first, as the recorder is a member and dies with
        // the fixture.
        AudioMixer::SetRecorder(nullptr);
        RuntimeFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        GameLaunch::Reset();
    }
    AudioRecorder recorder{[] { return Time::frameCount(); }};
    // Counts tiles, not chords, because the result counts one perfect for each tile: a double
    // chord gives two.
    static int TileCount(const Song& song) {
        int n = 0;
        for (const Chord& c : song.chordList) n += IsDoubleTile(c.tileGenerateType) ? 2 : 1;
        return n;
    }
};
}  // namespace

TEST_F(E2eAutoplayTest, BotClearsTheSlowModeOfEveryShippedSongWithOnlyPerfects) {
    const auto& songs = GameDataManager::Instance()->songs;
    ASSERT_GE(songs.Count(), 8u);
    // The ids are copied and each song is looked up anew, since every pass shuts the runtime down
    // and the map should not be walked across that.
    std::vector<int> ids;
    for (const auto& [id, song] : songs) ids.push_back(id);
    for (int id : ids) {
        SongData* song = GameDataManager::Instance()->GetSong(id);
        ASSERT_NE(song, nullptr);
        ASSERT_NE(song->GetSong(), nullptr) << song->LastError();
        const int tiles = TileCount(*song->GetSong());
        const auto result = GameLaunch::RunHeadless(song, GameLaunch::DirectStart{ModeType::Slow, true});
        ASSERT_TRUE(result.has_value()) << "song " << id << " did not end";
        SCOPED_TRACE(result->ToString());
        EXPECT_TRUE(result->cleared);
        EXPECT_EQ(result->songId, id);
        EXPECT_EQ(result->perfect, tiles);
        EXPECT_EQ(result->great, 0);
        EXPECT_EQ(result->cool, 0);
        EXPECT_EQ(result->speedUps, static_cast<int>(song->GetSong()->speedUpRowList.size()));
        std::printf("%s\n", result->ToString().c_str());
        Runtime::Get().Shutdown();
        Prefs::UseMemoryStore();
    }
}

TEST_F(E2eAutoplayTest, FastRunPlaysTheSongTwiceWithRisingTempo) {
    SongData* song = GameDataManager::Instance()->GetSong(1);
    ASSERT_NE(song, nullptr);
    const auto result = GameLaunch::RunHeadless(song, GameLaunch::DirectStart{ModeType::Fast, true});
    ASSERT_TRUE(result.has_value());
    SCOPED_TRACE(result->ToString());
    EXPECT_TRUE(result->cleared);
    EXPECT_EQ(result->mode, ModeType::Fast);
    EXPECT_EQ(result->songClearCount, 2);
    // Speed-up rows count again on the second time through, so a song with 3 of them gives 6.
    EXPECT_EQ(result->speedUps, 2 * static_cast<int>(song->GetSong()->speedUpRowList.size()));
    EXPECT_EQ(result->great + result->cool, 0);
}

TEST_F(E2eAutoplayTest, ScriptedMissEndsTheRunWithTheBoardSlidBackToTheMissedRow) {
    SongData* song = GameDataManager::Instance()->GetSong(0);
    ASSERT_NE(song, nullptr);
    const Song* chart = song->GetSong();
    // Index 20 is the 21st chord, so 20 chords are played before the miss. The bot is told the
    // row, not the index.
    const int missRow = chart->chordList.at(20).startRow;
    GameLaunch::DirectStart start{ModeType::Slow, true};
    start.missAtRow = missRow;
    const auto result = GameLaunch::RunHeadless(song, start);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->cleared);
    // One perfect for each of the 20 chords and one more for each double among them: with 3
    // doubles, 23.
    EXPECT_EQ(
        result->perfect, 20 + [&] {
            int doubles = 0;
            for (int i = 0; i < 20; ++i)
                doubles += IsDoubleTile(chart->chordList[static_cast<size_t>(i)].tileGenerateType);
            return doubles;
        }());
    auto* board = GameBoard::Current();
    ASSERT_NE(board, nullptr);
    // A row is 270 high, so (1280 - 270) / 2 = 505 is the lower edge of a row centred on the
    // screen. Moving down 270 for each row below puts the missed row there: row 10 gives 505 -
    // 2700 = -2195.
    EXPECT_FLOAT_EQ(board->BoardY(), (1280 - 270) * 0.5f - 270.0f * static_cast<float>(missRow));
    EXPECT_FLOAT_EQ(board->currentBPM, 0);
    EXPECT_TRUE(GameManager::Current()->isEndGame);
}

TEST_F(E2eAutoplayTest, DirectStartThroughTheSceneSwitchEndsWithAResult) {
    SceneManager::RegisterScene("Game", [] { BuildGameScene(GameManager::GetGameSong()); });
    std::string error;
    // An unknown song id is refused with a message, and a later start still works.
    EXPECT_FALSE(GameLaunch::StartDirect(999, ModeType::Slow, true, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(GameLaunch::StartDirect(3, ModeType::Slow, true, &error)) << error;
    // The limit is 30000 frames, ten minutes at 50 frames a second, so a run that never ends fails
    // the test instead of hanging it.
    for (int f = 0; f < 50 * 60 * 10 && !GameLaunch::IsRunEnded(); ++f) Runtime::Get().Step();
    ASSERT_TRUE(GameLaunch::IsRunEnded());
    EXPECT_EQ(GameLaunch::Result()->songId, 3);
    EXPECT_TRUE(GameLaunch::Result()->cleared);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}
