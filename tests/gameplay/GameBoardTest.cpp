/*
 * Tests the board's geometry, tile creation, presses, misses, recycling and song end on small
 * charts. A test builds a board from chart entries, starts a run, freezes the scrolling and places
 * a row at an exact height, so that limits can be checked half a unit to either side. Lanes are
 * 180 units wide and rows 270 high on the default reference size; a tile's height on screen is the
 * board's y plus its own local y. Chords are made in order as they come near the top, and tiles
 * leave once they are below the bottom edge.
 */
#include <cmath>

#include "gameplay/GameLine.h"
#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "platform/audio/AudioClip.h"
#include "tests/gameplay/GameplayFixture.h"
#include "ui/UIManager.h"

namespace {
class GameplayBoardTest : public GameplayFixture {
protected:
    // Normal tiles on consecutive rows from row 3, each with one note.
    SongData* Rows(int first, int last) {
        // The C0 entry shapes the tile and the C4 entry at the same time is the note it plays, so
        // each row needs the pair.
        std::vector<ChartEntry> e;
        for (int r = first; r <= last; ++r) {
            e.push_back({"C0", RowTime(r)});
            e.push_back({"C4", RowTime(r)});
        }
        return AddChart(e);
    }
    // Local y stays fixed while the board scrolls, so the board's own y must be added to get the
    // height above the bottom edge.
    float BottomOf(const Tile* t) const { return board->BoardY() + t->transform()->localPosition().y; }
};
}  // namespace

TEST_F(GameplayBoardTest, GeometryOfFourLanesAndStartTiles) {
    Build(Rows(3, 6));
    EXPECT_FLOAT_EQ(board->GetTileWidth(), 180);
    EXPECT_FLOAT_EQ(board->GetTileHeight(), 270);
    // A height of 1280 holds about 4.74 rows of 270; one more row lets tiles be made before they
    // scroll into view, giving about 5.74.
    EXPECT_FLOAT_EQ(board->MaxTileRow(), 1280.0f / 270.0f + 1);
    ASSERT_EQ(scene.lines->lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(scene.lines->lines[i]->transform()->localPosition().x, 180.0f * (i + 1));

    TileStart* slow = StartTile(ModeType::Slow);
    TileStart* fast = StartTile(ModeType::Fast);
    ASSERT_TRUE(slow && fast);
    EXPECT_EQ(board->CreatedTiles()[0], slow);
    EXPECT_EQ(board->CreatedTiles()[1], fast);
    EXPECT_EQ(slow->col, 0);
    EXPECT_EQ(fast->col, 2);
    EXPECT_EQ(slow->row, 1);
    // A start tile spans two lanes, 2 × 180 = 360, so the fast one in column 2 begins at x = 360,
    // right where the slow one ends.
    EXPECT_EQ(slow->transform()->size(), Vector2(360, 270));
    EXPECT_EQ(fast->transform()->localPosition(), Vector3(360, 270, 0));
    // Set up again (a retry): the same three separators are reused.
    manager->Init();
    EXPECT_EQ(scene.lines->lines.size(), 3u);
    EXPECT_EQ(scene.lines->gameObject()->childCount(), 3);
}

TEST_F(GameplayBoardTest, LanesFollowTheReferenceWidthTheCanvasIsScaledTo) {
    // Set before the board is built, so that the build sees it: 800 / 4 lanes gives 200, and the
    // height keeps the 3:2 ratio at 300. Row 3 then stands at 3 × 300 = 900.
    UIManager::Instance()->referenceResolution = {800, 1280};
    Build(Rows(3, 6));
    EXPECT_FLOAT_EQ(board->GetTileWidth(), 200);
    EXPECT_FLOAT_EQ(board->GetTileHeight(), 300);
    ASSERT_EQ(scene.lines->lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(scene.lines->lines[i]->transform()->localPosition().x, 200.0f * (i + 1));
    const Tile* tile = NoteTiles().at(0);
    EXPECT_EQ(tile->transform()->size(), Vector2(200, 300));
    EXPECT_EQ(tile->transform()->localPosition(), Vector3(200.0f * static_cast<float>(tile->col), 900, 0));
}

TEST_F(GameplayBoardTest, PrefillTakesEveryChordUpToMaxTileRow) {
    // maxTileRow is 5.74: rows 3, 4 and 5 are made with the board, row 6 later.
    Build(Rows(3, 6));
    ASSERT_EQ(NoteTiles().size(), 3u);
    // The index is that of the next chord to make, here the one on row 6.
    EXPECT_EQ(board->CreateChordIndex(), 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(NoteTiles()[i]->row, 3 + static_cast<int>(i));
        EXPECT_EQ(NoteTiles()[i]->transform()->localPosition(),
                  Vector3(180.0f * static_cast<float>(board->PutTilePosList()[i]), 270.0f * (3 + i), 0));
        EXPECT_EQ(NoteTiles()[i]->transform()->size(), Vector2(180, 270));
    }
}

TEST_F(GameplayBoardTest, AfterThePrefillAtMostOneChordIsMadePerFrame) {
    // Three entries at the same time still count as three chords, so row 9 offers a backlog to be
    // worked off over several frames.
    std::vector<ChartEntry> e{{"C0", RowTime(3)}};
    for (int i = 0; i < 3; ++i) e.push_back({"C0", RowTime(9)});
    Build(AddChart(e));
    EXPECT_EQ(board->CreateChordIndex(), 1);
    StartRun();
    Freeze();
    // Row 3 must be cleared first: at a board y of -1200 it lies at 810 - 1200 = -390, which would
    // be a miss if it were still pending.
    Tap(NoteTiles().at(0)->col, 3);
    int last = board->CreateChordIndex();
    std::vector<int> created;
    for (int f = 0; f < 5; ++f) {
        board->BoardRect()->anchoredPosition.y = -1200;  // row 9 within reach of the top
        Frames(1);
        created.push_back(board->CreateChordIndex() - last);
        last = board->CreateChordIndex();
    }
    // One chord in each of three frames, then nothing left to make.
    EXPECT_EQ(created, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayBoardTest, MissAsSoonAsTheFirstRowHasPassedEvenForALongTile) {
    Build(AddChart({{"C0", RowTime(3), 1.0}, {"C4", RowTime(3)}}));
    StartRun();
    Freeze();
    Tile* hold = NoteTiles().at(0);
    // A duration of 1.0 gives four rows, so each row stands for 0.25.
    ASSERT_EQ(hold->GetTileLength(), 4);
    // Half a unit of the first row still shows, so the run goes on.
    PlaceRow(3, -270 + 0.5f);
    Frames(1);
    EXPECT_TRUE(manager->isPlaying);
    PlaceRow(3, -270 - 0.5f);  // three rows of the tile still on screen
    Frames(1);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_TRUE(manager->IsGameOverSequenceRunning());
}

TEST_F(GameplayBoardTest, ClearedTileIsRecycledOnlyWhenWhollyBelowTheEdge) {
    // The chord on row 12 keeps the song from ending when the long tile goes. With row 3 at about
    // -1080, row 12 is still too high to be made, so the tile list can be empty while the run
    // continues.
    Build(AddChart({{"C0", RowTime(3), 1.0}, {"C4", RowTime(3)}, {"C0", RowTime(12)}}));
    StartRun();
    Tile* hold = NoteTiles().at(0);
    Down(hold->col, hold->row);
    ASSERT_TRUE(hold->isClearTile);
    Up();
    Freeze();
    // The tile is four rows high, 1080 units, so at -1079.5 its top still shows by half a unit and
    // it must stay.
    PlaceRow(3, -4 * 270 + 0.5f);
    Frames(2);  // the start tile below it goes first
    ASSERT_FALSE(board->CreatedTiles().empty());
    EXPECT_EQ(board->CreatedTiles().front(), hold);
    EXPECT_TRUE(manager->isPlaying);
    PlaceRow(3, -4 * 270 - 0.5f);
    Frames(1);
    EXPECT_TRUE(board->CreatedTiles().empty());
    EXPECT_FALSE(hold->gameObject()->activeSelf());
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayBoardTest, WrongPressesAreDecidedByRowNotLane) {
    // Row 3: a long tile of three rows; row 4 also holds a normal tile; row 7: a lone tile; rows 5, 6 free.
    struct Case {
        const char* what;
        int rowOffset;  // from the long tile's row
        bool clearLongFirst;
        bool ends;
    };
    const Case cases[] = {
        {"empty lane beside a pending tile", 0, false, true},
        {"empty lane in a later row of a pending long tile", 1, false, true},
        {"empty lane in a row no pending tile covers", 3, false, false},
        {"empty lane beside a cleared long tile's second row", 1, true, true},  // row 4's normal tile pends
        {"empty lane beside a cleared long tile's third row", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(AddChart({{"C0", RowTime(3), 0.75}, {"C0", RowTime(4)}, {"C0", RowTime(7)}}));
        StartRun();
        Freeze();
        // Puts the centres of rows 3 to 6 on screen, so each case's tap can land: row 6 begins at
        // 300 + 3 × 270 = 1110.
        PlaceRow(3, 300);
        Tile* hold = TileAt(board->PutTilePosList()[0], 3);
        ASSERT_NE(hold, nullptr);
        if (c.clearLongFirst) {
            Tap(hold->col, 3);
            ASSERT_TRUE(hold->isClearTile);
        }
        const int row = 3 + c.rowOffset;
        // Finds the first lane with no tile in the tapped row. The long tile's lane is skipped
        // even in rows it does not reach, so the press is beside it in each case.
        int lane = 0;
        while (lane < 4 && (board->GetTileAtBlock(lane, row) || lane == hold->col)) ++lane;
        Tap(lane, row);
        EXPECT_EQ(manager->isPlaying, !c.ends);
        // Looks for an active fail marker among the board's children; it must stand exactly on the
        // tapped block, and appear only when the press ends the run.
        bool marker = false;
        for (int i = 0; i < board->gameObject()->childCount(); ++i) {
            GameObject* child = board->gameObject()->GetChild(i);
            if (child->GetComponent<TileFail>() && child->activeSelf()) {
                marker = true;
                EXPECT_EQ(child->transform()->localPosition(), Vector3(180.0f * lane, 270.0f * row, 0));
                EXPECT_EQ(child->transform()->size(), Vector2(180, 270));
            }
        }
        EXPECT_EQ(marker, c.ends);
        // Each case builds its own board, so the runtime is closed down before the next one.
        Runtime::Get().Shutdown();
    }
}

TEST_F(GameplayBoardTest, PressOnATileAboveAPendingOneDoesNothingAndDoesNotEndTheRun) {
    Build(Rows(3, 5));
    StartRun();
    Freeze();
    Tile* upper = NoteTiles().at(1);
    // The tile on row 3 is still pending, so the one on row 4 is not current yet. As the press
    // lands on a tile, it is not treated as a press on an empty lane either.
    Tap(upper->col, upper->row);
    EXPECT_FALSE(upper->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_EQ(manager->currentScore, 0);
}

TEST_F(GameplayBoardTest, DoubleChordTilesAreBothCurrentAndShareTheNotesAlternately) {
    // The D0 entry asks for a pair of tiles. The remaining notes are dealt in turn, first, third
    // and fifth to the left, second and fourth to the right.
    Build(AddChart({{"D0", RowTime(3)},
                    {"C4", RowTime(3)},
                    {"D4", RowTime(3)},
                    {"E4", RowTime(3)},
                    {"F4", RowTime(3)},
                    {"G4", RowTime(3)}}));
    ASSERT_EQ(NoteTiles().size(), 2u);
    Tile* left = NoteTiles()[0];
    Tile* right = NoteTiles()[1];
    EXPECT_EQ(right->col, left->col + 2);
    auto keys = [](const Tile* t) {
        std::vector<std::string> k;
        for (const Note& n : t->noteList) k.push_back(n.key);
        return k;
    };
    EXPECT_EQ(keys(left), (std::vector<std::string>{"C4", "E4", "G4"}));
    EXPECT_EQ(keys(right), (std::vector<std::string>{"D4", "F4"}));
    EXPECT_FALSE(board->IsCurrentTile(left));  // the start tiles below come first

    StartRun();
    Freeze();
    EXPECT_TRUE(board->IsCurrentTile(left));
    EXPECT_TRUE(board->IsCurrentTile(right));
    // Clearing one half must leave the other current, whichever is pressed first.
    Tap(right->col, 3);  // the right one first
    Tap(left->col, 3);
    EXPECT_TRUE(right->isClearTile);
    EXPECT_TRUE(left->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayBoardTest, MoveBoardToRowAtOnceOrSlidingUpOnly) {
    Build(Rows(3, 4));
    RectTransform* rt = board->BoardRect();
    rt->anchoredPosition.y = -2000;
    board->StartSequence(board->MoveBoardToRow(2, 100, false));
    // Without sliding, the row goes straight to the given height: 100 - 2 × 270 = -440.
    EXPECT_FLOAT_EQ(board->BoardY(), 100 - 540);

    rt->anchoredPosition.y = -1000;
    SequenceHandle slide = board->StartSequence(board->MoveBoardToRow(1, 0, true));
    EXPECT_FLOAT_EQ(board->BoardY(), -1000 + 60);  // the first step moves at once, 3000 units a second
    Frames(5);
    // Five more steps of 60 make 6 × 60 = 360 in all. The remaining 370 units need seven steps, so
    // the next 20 frames would overshoot if the slide did not stop at its target of -270.
    EXPECT_FLOAT_EQ(board->BoardY(), -1000 + 360);
    Frames(20);
    EXPECT_FLOAT_EQ(board->BoardY(), -270);
    EXPECT_FALSE(slide.IsRunning());

    // The target is -500, below the present -270, so the sequence ends at once and the board keeps
    // its place.
    SequenceHandle down = board->StartSequence(board->MoveBoardToRow(0, -500, true));
    EXPECT_FALSE(down.IsRunning());
    EXPECT_FLOAT_EQ(board->BoardY(), -270);
}

TEST_F(GameplayBoardTest, FastModeClearStartsTheSongOverTwoBoardHeightsUp) {
    Build(Rows(3, 3));
    StartRun(ModeType::Fast);
    Freeze();
    Tap(NoteTiles().at(0)->col, 3);
    // One unit past the height of a row, so the pressed tile is wholly below the edge and can be
    // recycled.
    PlaceRow(3, -271);
    Frames(2);  // the start tile goes, then the pressed tile, and the pass is over
    EXPECT_EQ(manager->songClearCount, 1);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_FLOAT_EQ(board->BoardY(), 2 * 1280);
    // The chart is read again from its first chord, but nothing is made yet, because row 3 is far
    // above the screen: 2560 + 810 = 3370.
    EXPECT_EQ(board->CreateChordIndex(), 0);
    EXPECT_TRUE(board->CreatedTiles().empty());

    // Gives the board a known speed. The loop also stops at -1000, so a chord that is never made
    // fails the assertion after it instead of hanging the test.
    board->goalBPM = board->currentBPM = 120;
    while (board->CreateChordIndex() == 0 && board->BoardY() > -1000) Frames(1);
    ASSERT_EQ(NoteTiles().size(), 1u);
    const Tile* again = NoteTiles()[0];
    EXPECT_EQ(again->row, 3);
    EXPECT_FLOAT_EQ(again->transform()->localPosition().y, 3 * 270);
    // It appears as its first row comes within maxTileRow rows of the bottom edge.
    EXPECT_LT(BottomOf(again) + 270, 270 * board->MaxTileRow());
    // The limit is 5.74 × 270 = 1550. Together the two checks place the tile's top between 1496
    // and 1550, so it was made soon after crossing and not late.
    EXPECT_GT(BottomOf(again) + 270 + 2.5f * 21.6f, 270 * board->MaxTileRow());
}

TEST_F(GameplayBoardTest, SongEndsWhenEveryChordWasMadeAndEveryTileHasGone) {
    Build(Rows(3, 3));
    EXPECT_FALSE(board->IsSongEnd());  // not playing yet
    StartRun();
    Tile* only = NoteTiles().at(0);
    // The chord has been made by now, but its tile is still on the board.
    EXPECT_FALSE(board->IsSongEnd());
    Freeze();
    Tap(only->col, only->row);
    PlaceRow(3, -271);
    Frames(1);  // the start tile (row 1) goes first, then the pressed tile
    Frames(1);
    // The slow mode's clear ended the run.
    EXPECT_EQ(manager->songClearCount, 1);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_TRUE(manager->GetRunResult().cleared);
}

TEST_F(GameplayBoardTest, EachTileOfADoubleChordPlaysItsOwnHalfOfTheNotes) {
    Build(AddChart({{"D0", RowTime(3)}, {"C4", RowTime(3)}, {"D4", RowTime(3)}, {"E4", RowTime(3)}}));
    StartRun();
    Freeze();
    Tile* left = NoteTiles().at(0);
    Tile* right = NoteTiles().at(1);
    Input::PointerDown(1, BlockScreen(right->col, 3));
    Frames(1);
    // Only clips recorded in the current frame are compared, so the press and the check must share
    // one frame.
    EXPECT_EQ(recorder.ClipsInFrame(Time::frameCount()), (std::vector<std::string>{"D4"}));
    Up();
    Input::PointerDown(1, BlockScreen(left->col, 3));
    Frames(1);
    EXPECT_EQ(recorder.ClipsInFrame(Time::frameCount()), (std::vector<std::string>{"C4", "E4"}));
}

TEST_F(GameplayBoardTest, TheSongsNotesAreReadWithItsBoardAndLetGoWithIt) {
    // Starts with no piano notes loaded, so what is found later comes from this chart alone.
    ClipLibrary::KeepPianoNotes({});
    auto loaded = [] {
        std::vector<std::string> names;
        for (const auto& clip : ClipLibrary::PianoNotes())
            if (clip->loaded()) names.push_back(clip->name());
        return names;
    };
    Build(AddChart({{"C0", RowTime(3)},
                    {"E5", RowTime(3)},
                    {"C0", RowTime(4)},
                    {"C4", RowTime(4)},
                    {"C0", RowTime(30)},
                    {"G3", RowTime(30)}}));
    // Every note of the chart, the ones far down the song too, before the first press.
    EXPECT_EQ(loaded(), (std::vector<std::string>{"G3", "C4", "E5"}));
    // Notes are released when the board is destroyed, so a frame is run before looking again.
    GameObject::Destroy(scene.canvas);
    Frames(1);
    EXPECT_TRUE(loaded().empty());
}
