#include "gameplay/TileFail.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/gameplay/GameplayFixture.h"

// Faults found by playing: the miss check, where a wrong press is judged, the game-over slide on other
// screen sizes, lane keys above the screen, the board on wide screens, and pausing on focus loss.
namespace {
class GameplayFaultTest : public GameplayFixture {
protected:
    void TearDown() override {
        GameplayFixture::TearDown();
        Screen::SetSize(720, 1280);
    }
    void BuildAndStart(SongData* song) {
        Build(song);
        StartRun();
        Freeze();
    }
    // A double chord on row 3 (tiles in lanes c and c + 2), then normal tiles on the next five rows.
    SongData* DoubleThenRows(double length = 0.25) {
        std::vector<ChartEntry> e{
            {"D0", RowTime(3), length}, {"C4", RowTime(3), length}, {"E4", RowTime(3), length}};
        const int next = 3 + std::max(1, static_cast<int>(length * 4));
        for (int r = next; r < next + 5; ++r) {
            e.push_back({"C0", RowTime(r)});
            e.push_back({"G4", RowTime(r)});
        }
        return AddChart(e);
    }
    bool HasFailMarker() const {
        for (int i = 0; i < board->gameObject()->childCount(); ++i) {
            GameObject* c = board->gameObject()->GetChild(i);
            if (c->GetComponent<TileFail>() && c->activeSelf()) return true;
        }
        return false;
    }
};
}  // namespace

TEST_F(GameplayFaultTest, RightHalfOfADoubleTileIsMissedAsSoonAsItsRowHasPassed) {
    // A long double tile: its pressed left half stays on the list (ahead of the right half) for rows.
    BuildAndStart(DoubleThenRows(1.0));
    Tile* left = TileAt(board->PutTilePosList()[0], 3);
    Tile* right = TileAt(board->PutTilePosList()[0] + 2, 3);
    ASSERT_TRUE(left && right);
    ASSERT_GT(left->GetTileLength(), 1);
    PlaceRow(3, 100);
    Down(left->col, 3);
    ASSERT_TRUE(left->isClearTile);
    PlaceRow(3, -270 + 0.5f);
    Frames(1);
    EXPECT_TRUE(manager->isPlaying);
    PlaceRow(3, -270 - 0.5f);
    Frames(1);
    EXPECT_FALSE(manager->isPlaying);
    EXPECT_TRUE(manager->IsGameOverSequenceRunning());
    Up();
}

TEST_F(GameplayFaultTest, EachPressIsJudgedWhereItLanded) {
    for (bool fatalFirst : {false, true}) {
        SCOPED_TRACE(fatalFirst ? "the fatal press is the only one"
                                : "another finger rests on harmless space");
        BuildAndStart(DoubleThenRows());
        PlaceRow(3, 100);
        const int c = board->PutTilePosList()[0];
        const int emptyLane = c == 0 ? 1 : 0;  // beside the pending double chord
        if (!fatalFirst) {
            // Resting on row 9 (no tile there yet) is harmless and must not decide the next press.
            Input::PointerDown(7, BlockScreen(emptyLane, 9));
            Frames(1);
            ASSERT_TRUE(manager->isPlaying);
        }
        Down(emptyLane, 3, 8);
        EXPECT_FALSE(manager->isPlaying);
        EXPECT_TRUE(HasFailMarker());
        Runtime::Get().Shutdown();
    }
}

TEST_F(GameplayFaultTest, GameOverSlideIsMeasuredInCanvasUnitsOnEveryScreenSize) {
    for (int height : {960, 1280, 1920}) {
        SCOPED_TRACE(height);
        Screen::SetSize(height * 9 / 16, height);
        BuildAndStart(DoubleThenRows());
        PlaceRow(3, -271);
        Frames(2);
        ASSERT_FALSE(manager->isPlaying);
        Seconds(1);
        EXPECT_FLOAT_EQ(board->BoardY(), (1280 - 270) * 0.5f - 270.0f * 3);
        Runtime::Get().Shutdown();
    }
}

TEST_F(GameplayFaultTest, LaneKeysLeaveTilesAboveTheTopEdgeAlone) {
    BuildAndStart(DoubleThenRows());
    Tile* left = TileAt(board->PutTilePosList()[0], 3);
    ASSERT_NE(left, nullptr);
    PlaceRow(3, 1281);  // wholly above the screen
    Input::KeyDown(GameInput::kLaneKeys[left->col]);
    Frames(2);
    Input::KeyUp(GameInput::kLaneKeys[left->col]);
    Frames(2);
    EXPECT_FALSE(left->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
    EXPECT_FALSE(HasFailMarker());
    PlaceRow(3, 1200);  // its lower part on screen
    Input::KeyDown(GameInput::kLaneKeys[left->col]);
    Frames(2);
    Input::KeyUp(GameInput::kLaneKeys[left->col]);
    Frames(2);
    EXPECT_TRUE(left->isClearTile);
}

TEST_F(GameplayFaultTest, BoardIsCentredOnScreensWiderThanTheReference) {
    Screen::SetSize(1600, 1000);  // canvas 2048 x 1280: 664 units of side panel each side
    BuildAndStart(DoubleThenRows());
    Frames(1);
    const float scale = 1000.0f / 1280.0f;
    const float margin = (1600 - 720 * scale) * 0.5f;
    EXPECT_NEAR(board->CanvasToScreen({0, 0}).x, margin, 0.5f);
    EXPECT_NEAR(board->CanvasToScreen({720, 0}).x, 1600 - margin, 0.5f);
    const Vector2 back = board->ScreenToCanvas(board->CanvasToScreen({333, 444}));
    EXPECT_NEAR(back.x, 333, 0.01f);
    EXPECT_NEAR(back.y, 444, 0.01f);
    Vector3 corners[4];
    scene.boardArea->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, margin, 0.5f);
    EXPECT_NEAR(corners[2].x, 1600 - margin, 0.5f);
    // The score sits over the board, not at the screen's left.
    Vector3 score[4];
    manager->textScore->transform()->GetWorldCorners(score);
    EXPECT_NEAR((score[0].x + score[2].x) * 0.5f, 800, 0.5f);

    // Presses on the board play; presses on the side panels are no part of play.
    PlaceRow(3, 100);
    Tile* left = TileAt(board->PutTilePosList()[0], 3);
    Down(left->col, 3);
    EXPECT_TRUE(left->isClearTile);
    Up();
    Input::PointerDown(3, {margin * 0.5f, BlockScreen(0, 3).y});
    Frames(1);
    Input::PointerUp(3, {margin * 0.5f, BlockScreen(0, 3).y});
    Frames(1);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayFaultTest, LosingFocusPausesTheRunAtARestartTile) {
    BuildAndStart(DoubleThenRows());
    board->currentBPM = board->goalBPM = 120;
    manager->PauseRun();
    EXPECT_FALSE(manager->isPlaying);
    ASSERT_NE(RestartTile(), nullptr);
    EXPECT_FLOAT_EQ(board->currentBPM, 120);
    // Not playing: nothing more happens.
    manager->PauseRun();
    int restarts = 0;
    for (Tile* t : board->CreatedTiles()) restarts += dynamic_cast<TileRestart*>(t) != nullptr;
    EXPECT_EQ(restarts, 1);
}
