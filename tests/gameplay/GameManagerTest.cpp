/*
 * Plays runs of the game in a headless scene and checks how a run starts, speeds up, ends,
 * revives, pauses and restarts. Each test lays out a chart, builds the scene and taps a start
 * tile, then either lets the board scroll or freezes it and places a row by hand, so that a tile
 * lies exactly where the case needs it. Waits are counted in fixed 0.02 s frames. A settlement
 * listener has to be added between building and starting: the manager comes out of the build, and
 * a listener added later could miss the end of the run.
 */
#include "gameplay/TileRestart.h"
#include "tests/gameplay/GameplayFixture.h"
#include "ui/PopupManager.h"

namespace {
class GameplaySessionTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        ended = false;
    }
    // Normal tiles on rows 3..last, each one note, with speed-up markers at the given rows.
    SongData* Chart(int last, std::vector<int> speedUps = {}) {
        std::vector<ChartEntry> e;
        for (int r = 3; r <= last; ++r) {
            // The speed-up marker goes in ahead of its row's tile marker and note, all three at
            // the same time. For row 4 that time is (4 - 3) / 4 = 0.25 s, so rows follow each
            // other every quarter second.
            for (int s : speedUps)
                if (s == r) e.push_back({"C-1", RowTime(r)});
            e.push_back({"C0", RowTime(r)});
            e.push_back({"C4", RowTime(r)});
        }
        return AddChart(e);
    }
    void BuildAndStart(SongData* song, ModeType mode = ModeType::Slow) {
        Build(song);
        manager->onResultSettled.AddListener([this](const GameRunResult& r) {
            ended = true;
            result = r;
        });
        StartRun(mode);
    }
    // Lets the first pending tile pass the bottom edge untouched.
    void MissFirst() {
        Freeze();
        Tile* first = NoteTiles().at(0);
        // A tile is 270 units high, so with its bottom edge at -271 its top edge lies one unit
        // below the screen.
        PlaceRow(first->row, -271);
        // One frame for the start tile to leave and one for the missed tile to be noticed; the
        // game-over test below goes through the same two frames one at a time.
        Frames(2);
    }
    // Returns null when no live note tile lies on the row, which includes rows the board has not
    // created yet.
    Tile* TileOnRow(int row) const {
        for (Tile* t : NoteTiles())
            if (t->row == row) return t;
        return nullptr;
    }
    bool ended = false;
    GameRunResult result;
};
}  // namespace

TEST_F(GameplaySessionTest, StartSetsTheModeTempoAndDrivesTheBoardOncePerFrame) {
    BuildAndStart(Chart(20));
    EXPECT_TRUE(manager->isStartGame);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_FLOAT_EQ(board->goalBPM, 120);
    // Starting the loop again (a resume) must not add a second driver.
    manager->GameReStart();
    manager->GameReStart();
    // One frame must lower the board by a single step of GetBoardSpeed. If either GameReStart had
    // left a second loop running, the board would drop by two steps and the difference would show
    // it.
    const float before = board->BoardY();
    Frames(1);
    EXPECT_NEAR(before - board->BoardY(), board->GetBoardSpeed(), 1e-3f);
}

TEST_F(GameplaySessionTest, SpeedUpsByRowAndPass) {
    BuildAndStart(Chart(90, {40, 80}));
    const float goal = board->goalBPM;
    const float ppq = 6;
    struct Step {
        int row;
        int clears;
        int speedUps;
    };
    // The steps share one manager, so their order matters: the count carries over, and since a
    // call grants at most one speed-up, no step may be due two more than the last. The count due
    // is the number of marker rows reached plus two for each finished pass. Row 40 on the second
    // pass gives 1 + 2 = 3.
    const Step steps[] = {
        {39, 0, 0}, {40, 0, 1}, {41, 0, 1}, {79, 0, 1},
        {80, 0, 2}, {90, 0, 2},  // the third needs a second pass
        {39, 1, 2}, {40, 1, 3}, {80, 1, 4}, {85, 1, 4},
    };
    for (const Step& s : steps) {
        manager->songClearCount = s.clears;
        manager->SpeedUp(s.row);
        EXPECT_EQ(manager->speedUpCount, s.speedUps) << "row " << s.row << " pass " << s.clears;
        // The goal tempo rises by the same step each time, so four speed-ups put it 4 × 6 = 24
        // above the start.
        EXPECT_FLOAT_EQ(board->goalBPM, goal + ppq * s.speedUps);
    }
}

TEST_F(GameplaySessionTest, APressBeyondTwoSpeedUpRowsGivesOneSpeedUpAtATime) {
    BuildAndStart(Chart(90, {40, 80}));
    // Row 85 lies beyond both markers, 40 and 80, yet the call grants one speed-up. The other
    // stays due and is granted by the next call, although row 86 has no marker of its own.
    manager->SpeedUp(85);
    EXPECT_EQ(manager->speedUpCount, 1);
    manager->SpeedUp(86);
    EXPECT_EQ(manager->speedUpCount, 2);
}

TEST_F(GameplaySessionTest, ChartWithoutSpeedUpRowsNeverSpeedsUp) {
    BuildAndStart(Chart(10));
    // Row 10 is the last of the chart, so even reaching the end of a pass grants nothing without
    // markers.
    manager->SpeedUp(10);
    EXPECT_EQ(manager->speedUpCount, 0);
}

TEST_F(GameplaySessionTest, PressingATileChecksForASpeedUp) {
    BuildAndStart(Chart(6, {3}));
    // Freezing sets the goal tempo to 0 before the tap, so the goal read afterwards is the bare
    // step, 0 + 6.
    Freeze();
    Tap(NoteTiles().at(0)->col, 3);
    EXPECT_EQ(manager->speedUpCount, 1);
    EXPECT_FLOAT_EQ(board->goalBPM, 6);  // the slow mode's step
}

TEST_F(GameplaySessionTest, GameOverStopsTheBoardSlidesBackToTheRowAndEndsTwoSecondsLater) {
    BuildAndStart(Chart(12));
    // With current and goal tempo equal there is no acceleration. At 120 the board moves 4 rows a
    // second, 4 × 270 × 0.02 = 21.6 units a frame, so a row placed at -269 is past the edge after
    // a single frame.
    board->currentBPM = board->goalBPM = 120;
    Tile* first = NoteTiles().at(0);
    PlaceRow(first->row, -269);
    Frames(1);  // the start tile leaves
    Frames(1);  // the first tile's row passes the edge
    ASSERT_FALSE(manager->isPlaying);
    EXPECT_FLOAT_EQ(board->currentBPM, 0);
    // The board position that centres the missed row on the 1280 unit high screen. For row 3 it is
    // 505 - 810 = -305. The slide starts near -1120, so it covers about 815 units, some 14 frames
    // at 60 units a frame.
    const float goal = (1280 - 270) * 0.5f - 270.0f * first->row;
    int frames = 0;
    while (board->BoardY() < goal && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(board->BoardY(), goal);
    EXPECT_LT(frames, 30);  // 3000 units a second
    // The two checks bracket the two second wait, counted from the end of the slide: no popup
    // after 1.9 s, the popup after 2.1 s.
    Seconds(1.9);
    EXPECT_EQ(PopupManager::Instance()->OpenCount(), 0);
    Seconds(0.2);
    // The game-over popup takes over; the run stays open until its countdown ends it.
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupGameOver);
    EXPECT_FALSE(manager->isEndGame);
    EXPECT_FALSE(ended);
    Seconds(3.05);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_FALSE(result.cleared);
    // The board stood still the whole time.
    EXPECT_FLOAT_EQ(board->BoardY(), goal);
}

TEST_F(GameplaySessionTest, ReviveLeavesARestartTileBelowTheMissedOne) {
    BuildAndStart(Chart(12));
    Freeze();
    Tap(NoteTiles().at(0)->col, 3);
    // The tapped tile of row 3 is still in the list, so index 1 is row 4, the next one to be
    // missed.
    Tile* missed = NoteTiles().at(1);
    // A combo of 5 makes the reset visible; the single tap alone would leave it too close to zero
    // to tell much.
    manager->currentCombo = 5;
    const int score = manager->currentScore;
    PlaceRow(missed->row, -271);
    // Three frames where MissFirst needs two, because the cleared tile of row 3 lies below the
    // edge as well.
    Frames(3);
    ASSERT_FALSE(manager->isPlaying);
    // Long enough for the slide of about 0.3 s and the two second wait, but too short for the
    // popup's own three second countdown to settle the run.
    Seconds(3);
    // The game-over popup keeps the run open while it counts down; its revive closes it first.
    ASSERT_EQ(PopupManager::Instance()->GetCurrentPopupType(), PopupType::PopupGameOver);
    PopupManager::Instance()->Close();
    manager->GameRevive(ContinueCostType::AD);
    EXPECT_EQ(manager->reviveCount, 1);
    EXPECT_EQ(manager->currentCombo, 0);
    EXPECT_EQ(manager->currentScore, score);
    EXPECT_TRUE(manager->textCombo->text.empty());
    EXPECT_TRUE(manager->textJudgement->text.empty());
    TileRestart* restart = RestartTile();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->row, missed->row - 2);
    EXPECT_EQ(board->CreatedTiles().front(), missed);  // cleared tiles went; the missed one waits
    // For the missed row 4 this is -270, which puts row 1 at the bottom of the screen. The restart
    // tile on row 2 is then one row up and the missed tile three rows up, both within reach of a
    // tap.
    EXPECT_FLOAT_EQ(board->BoardY(), -270.0f * (missed->row - 3));

    // Nothing can be pressed until the restart tile is.
    Tap(missed->col, missed->row);
    EXPECT_FALSE(missed->isClearTile);
    Tap(restart->col, restart->row);
    EXPECT_TRUE(restart->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_FLOAT_EQ(board->currentBPM, 0);  // it accelerates again toward the unchanged goal
    Freeze();
    Tap(missed->col, missed->row);
    EXPECT_TRUE(missed->isClearTile);
}

TEST_F(GameplaySessionTest, RestartTileCannotBePressedWhilePlaying) {
    BuildAndStart(Chart(12));
    Freeze();
    board->GenerateReStartTile();
    TileRestart* restart = RestartTile();
    PointerEventData event;
    // Calls the tile's handler directly instead of tapping, so it is the tile itself that has to
    // refuse the press while the run is live.
    restart->OnPointerDown(event);
    EXPECT_FALSE(restart->isClearTile);
}

TEST_F(GameplaySessionTest, AppPauseDuringPlayLeavesARestartTile) {
    BuildAndStart(Chart(12));
    Freeze();
    Tap(NoteTiles().at(0)->col, 3);
    // The board had to stand still for the tap; the tempo is set again afterwards so that there is
    // a value other than 0 for the pause to keep.
    board->currentBPM = board->goalBPM = 120;
    Runtime::Get().NotifyPause(true);
    EXPECT_FALSE(manager->isPlaying);
    TileRestart* restart = RestartTile();
    ASSERT_NE(restart, nullptr);
    // Read after the pause, because the restart tile is placed two rows below the first note tile
    // that is still on the board.
    const int pending = NoteTiles().at(0)->row;
    EXPECT_EQ(restart->row, pending - 2);
    Runtime::Get().NotifyPause(false);
    const float y = board->BoardY();
    Frames(5);
    EXPECT_FLOAT_EQ(board->BoardY(), y);  // stopped until the restart tile is pressed
    Tap(restart->col, restart->row);
    EXPECT_TRUE(manager->isPlaying);
    // Unlike a revive, where the tempo is back at 0 when the restart tile is pressed.
    EXPECT_FLOAT_EQ(board->currentBPM, 120);  // an app pause keeps the tempo
    EXPECT_LT(board->BoardY(), y);
}

TEST_F(GameplaySessionTest, AppPauseDuringTheGameOverSequenceOrBeforeTheStartLeavesNoRestartTile) {
    Build(Chart(12));
    Runtime::Get().NotifyPause(true);
    EXPECT_EQ(RestartTile(), nullptr);
    manager->onResultSettled.AddListener([this](const GameRunResult&) { ended = true; });
    StartRun();
    MissFirst();
    // Without this the next check could pass for the wrong reason, with the miss not yet noticed
    // or the sequence already over.
    ASSERT_TRUE(manager->IsGameOverSequenceRunning());
    Runtime::Get().NotifyPause(true);
    EXPECT_EQ(RestartTile(), nullptr);
}

TEST_F(GameplaySessionTest, TileProgressCountsPasses) {
    // The board starts out with three note tiles, rows 3 to 5, so in a chart ending at row 5 the
    // last tile exists without any scrolling.
    BuildAndStart(Chart(5));
    Tile* last = nullptr;
    for (Tile* t : board->CreatedTiles())
        if (t->row == 5) last = t;
    ASSERT_NE(last, nullptr);
    // Progress is the tile's row over the last row plus the finished passes: 5 / 5 + 0 = 1 here,
    // and 5 / 5 + 1 = 2 below.
    EXPECT_FLOAT_EQ(manager->GetTileProgress(last), 1.0f);
    manager->songClearCount = 1;
    EXPECT_FLOAT_EQ(manager->GetTileProgress(last), 2.0f);
}

TEST_F(GameplaySessionTest, SlowClearEndsTheRunAndFastClearPlaysOn) {
    for (ModeType mode : {ModeType::Slow, ModeType::Fast}) {
        BuildAndStart(Chart(3), mode);
        Freeze();
        Tap(NoteTiles().at(0)->col, 3);
        // The chart's single tile is already cleared, so its leaving the screen is the end of the
        // song and not a miss.
        PlaceRow(3, -271);
        Frames(2);
        EXPECT_EQ(manager->songClearCount, 1);
        EXPECT_EQ(ended, mode == ModeType::Slow);
        EXPECT_EQ(manager->isPlaying, mode == ModeType::Fast);
        if (ended) {
            EXPECT_TRUE(result.cleared);
            EXPECT_EQ(result.mode, ModeType::Slow);
        }
        // SetUp runs once for both modes, so the first scene has to be shut down and the flag
        // cleared by hand before the loop builds the next one.
        Runtime::Get().Shutdown();
        ended = false;
    }
}

TEST_F(GameplaySessionTest, RetryInitSetsTheBoardUpAfresh) {
    BuildAndStart(Chart(12, {4}));
    Freeze();
    // Both rows can be tapped without moving the board: near its starting position the centre of
    // row 4 is at 4.5 × 270 = 1215, still inside the 1280 unit high screen.
    Tap(TileOnRow(3)->col, 3);
    Tap(TileOnRow(4)->col, 4);
    ASSERT_GT(manager->currentScore, 0);
    ASSERT_EQ(manager->speedUpCount, 1);
    manager->Init();
    EXPECT_FALSE(manager->isStartGame);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_EQ(manager->currentScore, 0);
    EXPECT_EQ(manager->speedUpCount, 0);
    EXPECT_EQ(manager->textScore->text, "0");
    EXPECT_FLOAT_EQ(board->BoardY(), 0);
    EXPECT_NE(StartTile(ModeType::Slow), nullptr);
    EXPECT_NE(StartTile(ModeType::Fast), nullptr);
    // The chart has ten rows, but a fresh board holds just the first three of them, rows 3 to 5.
    EXPECT_EQ(NoteTiles().size(), 3u);
}
