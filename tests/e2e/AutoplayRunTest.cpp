/*
 * Plays whole songs with the autoplay bot, without a window, and checks the result that each run
 * reports. Most tests hand a song and a DirectStart to GameLaunch::RunHeadless, which steps the
 * game until the run ends or a frame limit is reached; the last one goes through the scene switch
 * and steps the runtime itself. After a run the board and game manager are still there to be
 * inspected, so a second run in the same test needs Runtime::Shutdown first.
 */
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/chart/SongData.h"
#include "data/chart/TileGenerateType.h"
#include "gameplay/GameBoard_JudmentLine.h"
#include "gameplay/GameLaunch.h"
#include "gameplay/GameManager_Normal.h"
#include "gameplay/GameSceneView.h"
#include "gameplay/TileFail.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {
class E2eAutoplayTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Preferences live in memory here, so a run neither reads nor changes stored ones.
        Prefs::UseMemoryStore();
        GameLaunch::Reset();
        UseTestAudio(recorder);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the mixer must let go of its pointer before
        // the fixture is destroyed.
        AudioMixer::SetRecorder(nullptr);
        RuntimeFixture::TearDown();
        GameManager::SetGameSong(nullptr);
        GameLaunch::Reset();
    }
    AudioRecorder recorder{[] { return Time::frameCount(); }};
    // A double tile counts as two because each half earns its own perfect; the total can then be
    // compared with the perfects of a run.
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
    std::vector<int> ids;
    // The ids are collected before the first run, and each round looks its song up anew after the
    // previous round has shut the runtime down.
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
        // A fresh store keeps the preferences of one song's run out of the next.
        Prefs::UseMemoryStore();
    }
}

TEST_F(E2eAutoplayTest, FastRunIsEndlessUnlessTheBotIsToldToMissAfterSomePasses) {
    SongData* song = GameDataManager::Instance()->GetSong(1);
    ASSERT_NE(song, nullptr);
    const int speedUpRows = static_cast<int>(song->GetSong()->speedUpRowList.size());
    // Without a pass count the fast mode goes on well past the two passes a run used to stop at.
    EXPECT_FALSE(GameLaunch::RunHeadless(song, GameLaunch::DirectStart{ModeType::Fast, true}, 50L * 60 * 4));
    // The call above gave no result because its limit of 12000 frames ran out, so the manager is
    // still in the middle of play.
    EXPECT_GE(GameManager::Current()->songClearCount, 3);
    EXPECT_TRUE(GameManager::Current()->isPlaying);
    Runtime::Get().Shutdown();

    song = GameDataManager::Instance()->GetSong(1);
    GameLaunch::DirectStart start{ModeType::Fast, true};
    start.fastPasses = 2;
    const auto result = GameLaunch::RunHeadless(song, start);
    ASSERT_TRUE(result.has_value());
    SCOPED_TRACE(result->ToString());
    // Ended through the game-over path: a wrong press of the bot's own right after the second pass.
    EXPECT_FALSE(result->cleared);
    EXPECT_EQ(result->mode, ModeType::Fast);
    EXPECT_EQ(result->songClearCount, 2);
    EXPECT_EQ(result->speedUps, 2 * speedUpRows);
    // The tier follows the speed-ups but stops at 6: two rows would give 4 after two passes, four
    // rows would give 6 and not 8.
    EXPECT_EQ(result->tier, std::min(6, 2 * speedUpRows));
    EXPECT_EQ(result->great + result->cool, 0);
    EXPECT_FALSE(GameManager::Current()->isPlaying);
    EXPECT_TRUE(GameManager::Current()->isEndGame);
}

TEST_F(E2eAutoplayTest, AutoplayMissPressesAnEmptyLaneInsteadOfTheKthTile) {
    SongData* song = GameDataManager::Instance()->GetSong(0);
    ASSERT_NE(song, nullptr);
    GameLaunch::DirectStart start{ModeType::Slow, true};
    // Tiles count from 1 here: four are hit, for 3 + 3 + 4 + 4 = 14 points, and the fifth is
    // missed.
    start.missAtTile = 5;
    const auto result = GameLaunch::RunHeadless(song, start);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->cleared);
    EXPECT_EQ(result->perfect, 4);
    EXPECT_EQ(result->score, 3 + 3 + 4 + 4);
    // The wrong press left the fail marker on the board, and the run was not resumed afterwards.
    auto* board = GameBoard::Current();
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->currentBPM, 0);
    int markers = 0;
    for (int i = 0; i < board->gameObject()->childCount(); ++i) {
        GameObject* child = board->gameObject()->GetChild(i);
        // The condition adds 1 or 0; an inactive child does not count, even if it has the
        // component.
        markers += child->activeSelf() && child->GetComponent<TileFail>() != nullptr;
    }
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(result->reviveCount, 0);
    EXPECT_NE(result->ToString().find("tier=0 jewels=0 exp=0 best=yes cleared=no"), std::string::npos);
}

TEST_F(E2eAutoplayTest, ScriptedMissEndsTheRunWithTheBoardSlidBackToTheMissedRow) {
    SongData* song = GameDataManager::Instance()->GetSong(0);
    ASSERT_NE(song, nullptr);
    const Song* chart = song->GetSong();
    const int missRow = chart->chordList.at(20).startRow;
    GameLaunch::DirectStart start{ModeType::Slow, true};
    start.missAtRow = missRow;
    const auto result = GameLaunch::RunHeadless(song, start);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->cleared);
    EXPECT_EQ(
        result->perfect, 20 + [&] {
            // Chords 0 to 19 come before the missed one and give a perfect each, plus one more for
            // each double: with three doubles that makes 23.
            int doubles = 0;
            for (int i = 0; i < 20; ++i)
                doubles += IsDoubleTile(chart->chordList[static_cast<size_t>(i)].tileGenerateType);
            return doubles;
        }());
    auto* board = GameBoard::Current();
    ASSERT_NE(board, nullptr);
    // A row is 270 high on a canvas of 1280, so (1280 - 270) / 2 = 505 centres it. Row 10 would
    // need the board at 505 - 2700 = -2195, which brings that row back to 505.
    EXPECT_FLOAT_EQ(board->BoardY(), (1280 - 270) * 0.5f - 270.0f * static_cast<float>(missRow));
    EXPECT_FLOAT_EQ(board->currentBPM, 0);
    EXPECT_TRUE(GameManager::Current()->isEndGame);
}

TEST_F(E2eAutoplayTest, DirectStartThroughTheSceneSwitchEndsWithAResult) {
    // The lambda asks for the game song when the scene is built, not when it is registered.
    SceneManager::RegisterScene("Game", [] { BuildGameScene(GameManager::GetGameSong()); });
    std::string error;
    EXPECT_FALSE(GameLaunch::StartDirect(999, GameLaunch::DirectStart{ModeType::Slow, true}, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(GameLaunch::StartDirect(3, GameLaunch::DirectStart{ModeType::Slow, true}, &error)) << error;
    // StartDirect only starts the run, so the frames are stepped here; the limit of 30000 keeps a
    // run that never ends from hanging the test.
    for (int f = 0; f < 50 * 60 * 10 && !GameLaunch::IsRunEnded(); ++f) Runtime::Get().Step();
    ASSERT_TRUE(GameLaunch::IsRunEnded());
    EXPECT_EQ(GameLaunch::Result()->songId, 3);
    EXPECT_TRUE(GameLaunch::Result()->cleared);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}
