/*
 * Checks what normal mode adds around a run: tiers and rewards, the play counter, settling and
 * saving the result, comments, and the background and home button. The board stays frozen after
 * the start; PressRow brings each row to the bottom and taps it, and ClearSong does so for a whole
 * chart before pushing the last row off the screen. Settlements arrive through a listener that
 * counts them and keeps the latest result, so a test can tell a second settlement from a repeated
 * call. The play counter is static and outlives a scene, so it is reset before and after each
 * test.
 */
#include "data/LocalizingStringManager.h"
#include "gameplay/PopupGameResult.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/PlayerDataManager.h"
#include "progression/SessionData.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/RecordOnDisk.h"
#include "ui/PopupManager.h"

namespace {
class GameplayNormalTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        SessionData::normalModePlayCount = 0;
    }
    void TearDown() override {
        SessionData::normalModePlayCount = 0;
        GameplayFixture::TearDown();
    }
    // Normal tiles on rows 3..last, each one note, with speed-up markers at the given rows.
    SongData* Chart(int last, std::vector<int> speedUps = {}, int id = 7) {
        std::vector<ChartEntry> e;
        for (int r = 3; r <= last; ++r) {
            for (int s : speedUps)
                if (s == r) e.push_back({"C-1", RowTime(r)});
            e.push_back({"C0", RowTime(r)});
            e.push_back({"C4", RowTime(r)});
        }
        SongData* song = AddChart("normal" + std::to_string(id), MakeChart(e), id);
        return song;
    }
    void BuildAndStart(SongData* song, ModeType mode = ModeType::Slow) {
        Build(song);
        manager->onResultSettled.AddListener([this](const GameRunResult& r) {
            // Counted rather than flagged, so that a run settled twice shows up as 2.
            ++settledCount;
            result = r;
        });
        StartRun(mode);
        // From here on rows move only when a test places them, unless a speed-up raises the goal
        // tempo again.
        Freeze();
    }
    Tile* TileOnRow(int row) const {
        for (Tile* t : NoteTiles())
            if (t->row == row) return t;
        return nullptr;
    }
    // Brings the row to the bottom of the screen and presses its tile.
    void PressRow(int row) {
        PlaceRow(row, 0);
        // Gives the board time to drop tiles that are now below the edge and to create the row's
        // tile, which must exist before it can be looked up.
        Frames(2);
        Tile* tile = TileOnRow(row);
        // A failed assertion here leaves only this helper; the calling test carries on with its
        // next line.
        ASSERT_NE(tile, nullptr) << "row " << row;
        Tap(tile->col, row);
        Freeze();  // a speed-up would set the board going again
    }
    // Presses rows 3..last, then lets the song run out (a slow-mode clear).
    void ClearSong(int last) {
        for (int r = 3; r <= last; ++r) PressRow(r);
        // Puts the last row's bottom edge at -540 and its top edge at -270, a full row below the
        // screen, so no tile is left in view.
        PlaceRow(last, -2 * 270.0f);
        Frames(3);
    }
    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    int settledCount = 0;
    GameRunResult result;
};
}  // namespace

TEST_F(GameplayNormalTest, RewardsTableForEveryDifficultyAndTier) {
    struct Row {
        Difficulty difficulty;
        int jewels[7];
        int exp[7];
    };
    // The columns are tiers 0 to 6. Tier 0 pays nothing and everything above tier 3 pays the same
    // as tier 3. The last row casts a number that none of the other rows uses: such a difficulty
    // earns no jewels but still gets 5, 10 or 15 EXP.
    const Row table[] = {
        {Difficulty::Easy, {0, 15, 16, 17, 17, 17, 17}, {0, 10, 15, 20, 20, 20, 20}},
        {Difficulty::Normal, {0, 18, 20, 22, 22, 22, 22}, {0, 15, 20, 25, 25, 25, 25}},
        {Difficulty::Hard, {0, 20, 22, 24, 24, 24, 24}, {0, 20, 25, 30, 30, 30, 30}},
        {static_cast<Difficulty>(7), {0, 0, 0, 0, 0, 0, 0}, {0, 5, 10, 15, 15, 15, 15}},
    };
    for (const Row& row : table) {
        for (int tier = 0; tier <= 6; ++tier) {
            SCOPED_TRACE("difficulty " + std::to_string(static_cast<int>(row.difficulty)) + " tier " +
                         std::to_string(tier));
            EXPECT_EQ(GameManager_Normal::GainJewelCount(row.difficulty, tier), row.jewels[tier]);
            EXPECT_EQ(GameManager_Normal::GainExpCount(row.difficulty, tier), row.exp[tier]);
        }
    }
}

TEST_F(GameplayNormalTest, TierFollowsSpeedUpsUpToSixAndOnlySixDisplaysAreShown) {
    // Eight markers, two more than the highest tier, and a row 12 that is never pressed so that
    // the pass does not end during the test.
    BuildAndStart(Chart(12, {4, 5, 6, 7, 8, 9, 10, 11}));
    GameObject* stars = GameObject::Create("TierStars", scene.canvas);
    stars->SetActive(false);
    // Set before the first speed-up, so the test can watch this object being switched on and off
    // in turn with the score text.
    manager->tierUI = stars;
    GameObject* score = manager->textScore->gameObject();
    PressRow(3);
    EXPECT_EQ(manager->GetTier(), 0);
    PressRow(4);
    EXPECT_EQ(manager->GetTier(), 1);
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_FALSE(score->activeSelf());
    // The tier display takes the place of the score for three seconds; the extra 0.05 s lets the
    // switch back happen first.
    Seconds(3.05);
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_TRUE(score->activeSelf());
    for (int r = 5; r <= 10; ++r) {
        PressRow(r);
        Seconds(3.05);
    }
    // Row 4 gave the first speed-up and rows 5 to 10 six more, 7 in all, while the tier stops at
    // 6.
    EXPECT_EQ(manager->speedUpCount, 7);
    EXPECT_EQ(manager->GetTier(), 6);
    // The seventh speed-up raised the tempo but showed nothing.
    PressRow(11);
    EXPECT_EQ(manager->speedUpCount, 8);
    // Checked right after the press, without the three second wait, so a display that had begun
    // would still be visible.
    EXPECT_FALSE(stars->activeSelf());
    EXPECT_TRUE(score->activeSelf());
}

TEST_F(GameplayNormalTest, InterstitialRunsAreTheEvenNumberedOnesOfTheProgramRun) {
    SongData* song = Chart(6);
    Build(song);
    // Building the scene does not count as a play; the counter goes up when a start tile is
    // pressed.
    EXPECT_EQ(SessionData::normalModePlayCount, 0);
    StartRun();
    EXPECT_EQ(SessionData::normalModePlayCount, 1);
    EXPECT_FALSE(GameManager_Normal::IsInterstitialRun());
    manager->Init();
    Frames(1);
    // Slow and fast runs share one counter, so this fast run is number 2 and the first even one.
    StartRun(ModeType::Fast);
    EXPECT_EQ(SessionData::normalModePlayCount, 2);
    EXPECT_TRUE(GameManager_Normal::IsInterstitialRun());
}

TEST_F(GameplayNormalTest, ASettledRunIsOnDiskWithoutAQuit) {
    RecordOnDisk disk;
    SongData* song = Chart(8, {4, 5});
    BuildAndStart(song);
    ClearSong(8);
    ASSERT_EQ(settledCount, 1);
    // The result popup may credit the EXP only when its opening has played.
    Seconds(3);
    auto record = disk.ReadOnceSaved();
    ASSERT_TRUE(record.has_value()) << "nothing was written";
    // The argument is the index plus one: with the default id 7 it is 8, which makes index 7 the
    // last entry.
    const auto& entry =
        record->contentData.SongData(static_cast<size_t>(song->id + 1))[static_cast<size_t>(song->id)];
    EXPECT_EQ(entry.bestScore[0], result.score);
    EXPECT_EQ(entry.bestTier, result.tier);
    EXPECT_EQ(entry.playCount, 1);
    // Compared with the values in memory. The test never calls SaveData itself, so a match means
    // that settling the run had the record written.
    EXPECT_EQ(record->commonData.jewel, Player().GetJewelCount());
    EXPECT_EQ(record->levelData.userExp, Player().GetExp());
}

// The direct launcher keeps the run's result by listening to the settlement; a listener connected
// after it (the screens, a test) hears the same settlement, and one that left hears nothing.
TEST_F(GameplayNormalTest, TheDirectLauncherAndEveryOtherListenerHearTheSettlementOnce) {
    SongData* song = Chart(8, {4, 5});
    // Takes the place of Build, so the test has to fill in the fixture's scene, board and manager
    // and run the first frame itself.
    scene = GameLaunch::BuildDirect(song, {});
    board = scene.board;
    manager = scene.manager;
    Frames(1);
    int leftHeard = 0;
    const int left = manager->onResultSettled.AddListener([&](const GameRunResult&) { ++leftHeard; });
    manager->onResultSettled.AddListener([this](const GameRunResult& r) {
        ++settledCount;
        result = r;
    });
    // Removed by the id that AddListener returned, before the run starts, so its counter must stay
    // at 0.
    manager->onResultSettled.RemoveListener(left);
    StartRun();
    Freeze();
    ClearSong(8);
    // The clear has already settled the run; asking again must not notify the listeners a second
    // time.
    manager->SettleResult({0.5f, 0.5f});
    EXPECT_EQ(settledCount, 1);
    EXPECT_EQ(leftHeard, 0);
    ASSERT_TRUE(GameLaunch::Result().has_value()) << "the launcher's listener was replaced";
    // Comparing the printed form checks every value it contains at once, not just the score.
    EXPECT_EQ(GameLaunch::Result()->ToString(), result.ToString());
    EXPECT_TRUE(result.cleared);
}

TEST_F(GameplayNormalTest, SlowClearSettlesTheResultAndCreditsTheSavedRecordOnce) {
    SongData* song = Chart(8, {4, 5});
    song->difficulty = Difficulty::Normal;
    const int jewelsBefore = Player().GetJewelCount();
    ASSERT_EQ(Player().GetLevel(), 1);  // a fresh record: 20 EXP stay below level 1's 30
    const int expBefore = Player().GetExp();
    BuildAndStart(song);
    EXPECT_EQ(Player().GetSongPlayCount(song->id), 1);
    ClearSong(8);
    ASSERT_EQ(settledCount, 1);
    SCOPED_TRACE(result.ToString());
    EXPECT_TRUE(result.cleared);
    EXPECT_TRUE(manager->isEndGame);
    // Markers on rows 4 and 5 give two speed-ups and so tier 2, which on Normal difficulty is
    // worth 20 jewels and 20 EXP in the rewards table.
    EXPECT_EQ(result.tier, 2);
    EXPECT_EQ(result.jewels, 20);
    EXPECT_EQ(result.exp, 20);
    EXPECT_TRUE(result.best);
    EXPECT_EQ(result.score, manager->currentScore);
    // Settling again (the result screen asking for it) credits nothing more.
    EXPECT_EQ(manager->SettleResult({0.5f, 0.5f}).jewels, 20);
    EXPECT_EQ(settledCount, 1);

    // Saving and loading again makes the checks below read the stored record instead of values
    // that merely sit in memory.
    ASSERT_TRUE(Player().SaveData());
    Player().LoadData();
    EXPECT_EQ(Player().GetJewelCount(), jewelsBefore + 20);
    EXPECT_EQ(Player().GetExp(), expBefore + 20);
    EXPECT_EQ(Player().GetBestScore(ModeType::Slow, song->id), result.score);
    EXPECT_EQ(Player().GetBestTier(song->id), 2);
    EXPECT_EQ(Player().GetSongPlayCount(song->id), 1);

    // A retry that scores less keeps the best score and tier and is no new best.
    const int best = result.score;
    auto* popup = dynamic_cast<PopupGameResult*>(PopupManager::Instance()->GetCurrentPopup());
    ASSERT_NE(popup, nullptr);
    popup->RetryGame();
    Frames(1);
    StartRun();
    Freeze();
    // Row 3 has no marker, so the retry ends at tier 0 and earns nothing.
    PressRow(3);
    Tile* next = TileOnRow(4);
    ASSERT_NE(next, nullptr);
    PlaceRow(4, -271);
    Frames(2);  // a miss: the game-over sequence, the game-over popup's countdown, then the result
    // The slide takes about 0.3 s, the wait 2 s and the popup's countdown 3 s, about 5.3 s in
    // total. After 3 s the popup is still counting and nothing new has settled; after 6 s the
    // result is in.
    Seconds(3);
    EXPECT_EQ(settledCount, 1);
    Seconds(3);
    ASSERT_EQ(settledCount, 2);
    EXPECT_FALSE(result.cleared);
    EXPECT_FALSE(result.best);
    EXPECT_EQ(result.tier, 0);
    EXPECT_EQ(result.jewels, 0);
    EXPECT_EQ(Player().GetBestScore(ModeType::Slow, song->id), best);
    EXPECT_EQ(Player().GetBestTier(song->id), 2);
    EXPECT_EQ(Player().GetSongPlayCount(song->id), 2);
    // Still only the 20 jewels of the first run.
    EXPECT_EQ(Player().GetJewelCount(), jewelsBefore + 20);
}

TEST_F(GameplayNormalTest, FastClearsShowTheEndlessCommentThenTheFasterOneAndPlayOn) {
    BuildAndStart(Chart(4), ModeType::Fast);
    const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
    for (int pass = 1; pass <= 3; ++pass) {
        // Each pass lays its tiles on the same rows 3 and 4 again, so the same call clears every
        // pass.
        ClearSong(4);
        // Row 0 at height 0 means board position 0, where a pass begins.
        PlaceRow(0, 0);
        Frames(1);
        ASSERT_EQ(manager->songClearCount, pass);
        EXPECT_TRUE(manager->isPlaying);
        EXPECT_EQ(manager->textComment->text,
                  texts.GetLangValue(pass == 1 ? "Game_Normal_Comment_Endless"
                                               : "Game_Normal_Comment_More_Faster"));
        // The comment pops in, holds and pops out again.
        Seconds(0.6);
        // Read 0.6 s in, while the comment is held at full size; the next check, at 1.8 s, finds
        // it shrunk away.
        EXPECT_NEAR(manager->textComment->transform()->localScale.x, 1.0f, 0.05f);
        Seconds(1.2);
        EXPECT_NEAR(manager->textComment->transform()->localScale.x, 0.0f, 1e-3f);
        board->BoardRect()->anchoredPosition.y = 0;
    }
    // Three finished passes and no settlement: clearing the song does not end a fast run.
    EXPECT_EQ(settledCount, 0);
}

TEST_F(GameplayNormalTest, BackgroundFadesInWithTheFirstPassAndHomeButtonOnlyBeforeTheStart) {
    Build(Chart(7));
    ASSERT_NE(manager->buttonHome, nullptr);
    EXPECT_TRUE(manager->buttonHome->activeSelf());
    EXPECT_FLOAT_EQ(manager->afterBackground->color.a, 0);
    StartRun();
    Freeze();
    EXPECT_FALSE(manager->buttonHome->activeSelf());
    PressRow(3);
    // The alpha follows the pressed tile's progress through the chart, its row over the last row:
    // 3 / 7 here and 7 / 7 = 1 once row 7 is pressed.
    EXPECT_FLOAT_EQ(manager->afterBackground->color.a, 3.0f / 7.0f);
    for (int r = 4; r <= 7; ++r) PressRow(r);
    EXPECT_FLOAT_EQ(manager->afterBackground->color.a, 1.0f);
    // Going back to the state before the start must undo both changes, so the button returns and
    // the background is transparent again.
    manager->Init();
    EXPECT_TRUE(manager->buttonHome->activeSelf());
    EXPECT_FLOAT_EQ(manager->afterBackground->color.a, 0);
}
