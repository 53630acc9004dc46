/*
 * Drives the rhythm game with simulated keys and pointers and checks what reaches the board:
 * starts, lane presses, holds, releases, restarts and pauses. Each test builds a small chart
 * through the fixture, starts the run with a key, and then reads the state of the tiles and the
 * manager. Tests that loop over cases shut the runtime down after each one, so the next Build
 * begins from a fresh world. Input is acted on only as frames run, so checks come after a Frames
 * call, made directly or inside Key.
 */
#include <functional>

#include "gameplay/TileFail.h"
#include "gameplay/TileLong.h"
#include "platform/core/ObjectGenerator.h"
#include "tests/gameplay/GameplayFixture.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneGame.h"

namespace {
class GameplayInputTest : public GameplayFixture {
protected:
    // Holds the key for two frames and runs two more after the release, so a caller sees the state
    // after both press and release. A test that needs the key still down, or the exact frame of
    // the press, calls Input itself.
    void Key(KeyCode key) {
        Input::KeyDown(key);
        Frames(2);
        Input::KeyUp(key);
        Frames(2);
    }
    static KeyCode Lane(int lane) { return GameInput::kLaneKeys[lane]; }
    // Looks only at the board's direct children and compares positions exactly. Lanes are 180
    // apart and rows 270, so lane 1 on row 3 means a marker at (180, 810, 0).
    bool HasFailMarker(int lane, int row) const {
        for (int i = 0; i < board->gameObject()->childCount(); ++i) {
            GameObject* c = board->gameObject()->GetChild(i);
            if (c->GetComponent<TileFail>() &&
                c->transform()->localPosition() == Vector3(180.0f * lane, 270.0f * row, 0))
                return true;
        }
        return false;
    }
};
}  // namespace

TEST_F(GameplayInputTest, SpaceOrEnterStartsSlowAndShiftSpaceStartsFast) {
    struct Case {
        KeyCode key;
        bool shift;
        ModeType mode;
    };
    for (const Case& c :
         {Case{KeyCode::Space, false, ModeType::Slow}, Case{KeyCode::Return, false, ModeType::Slow},
          Case{KeyCode::Space, true, ModeType::Fast}}) {
        Build(AddChart({{"C0", RowTime(3)}}));
        // Shift goes down before the key and comes up after it, so it is held for the whole press.
        if (c.shift) Input::KeyDown(KeyCode::LeftShift);
        Key(c.key);
        if (c.shift) Input::KeyUp(KeyCode::LeftShift);
        EXPECT_TRUE(manager->isPlaying);
        EXPECT_EQ(manager->GetGameModeType(), c.mode);
        Runtime::Get().Shutdown();
    }
}

TEST_F(GameplayInputTest, LaneKeyPressesThePendingTileOrEndsTheRunInItsRow) {
    for (bool rightLane : {true, false}) {
        SCOPED_TRACE(rightLane ? "lane of the tile" : "another lane");
        Build(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(4)}}));
        Key(KeyCode::Space);
        Freeze();
        Tile* first = NoteTiles().at(0);
        // The wrong lane is the next one, wrapping at four: a tile in lane 3 gives lane 0.
        const int lane = rightLane ? first->col : (first->col + 1) % 4;
        Key(Lane(lane));
        // The three checks turn together: the tile's own lane clears it and the run goes on, while
        // another lane leaves it uncleared, ends the run and puts a marker in the pressed lane on
        // the tile's row, 3.
        EXPECT_EQ(first->isClearTile, rightLane);
        EXPECT_EQ(manager->isPlaying, rightLane);
        EXPECT_EQ(HasFailMarker(lane, 3), !rightLane);
        Runtime::Get().Shutdown();
    }
}

// The key's finger is put down between reading the frame's input and delivering it: the tile's notes
// sound in the key's own frame, not a frame later.
TEST_F(GameplayInputTest, LaneKeyPlaysItsNotesInTheKeysFrame) {
    Build(AddChart({{"C0", RowTime(3)}, {"E4", RowTime(3)}}));
    Key(KeyCode::Space);
    Freeze();
    Tile* tile = NoteTiles().at(0);
    Input::KeyDown(Lane(tile->col));
    // One frame only: the clips are looked up by the current frame number, so a further frame
    // would look past the press.
    Frames(1);
    EXPECT_TRUE(tile->isClearTile);
    // The list must match exactly, so C0 adds no clip and E4 is the only sound.
    EXPECT_EQ(recorder.ClipsInFrame(Time::frameCount()), (std::vector<std::string>{"E4"}));
    Input::KeyUp(Lane(tile->col));
    Frames(1);
}

TEST_F(GameplayInputTest, LaneKeysPlayBothTilesOfADoubleChordAndTheNextRow) {
    Build(AddChart({{"D0", RowTime(3)}, {"C0", RowTime(4)}}));
    Key(KeyCode::Space);
    Freeze();
    // D0 yields two tiles on row 3, so indexes 0 and 1 are the pair and index 2 is the single tile
    // on row 4.
    Tile* left = NoteTiles().at(0);
    Tile* right = NoteTiles().at(1);
    Tile* next = NoteTiles().at(2);
    // The pair is pressed in the reverse of its list order, and the next row only once both are
    // down.
    Key(Lane(right->col));
    Key(Lane(left->col));
    EXPECT_TRUE(left->isClearTile && right->isClearTile);
    Key(Lane(next->col));
    EXPECT_TRUE(next->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayInputTest, HeldLaneKeyHoldsALongTile) {
    Build(AddChart({{"C0", RowTime(3), 1.0}, {"C0", RowTime(20)}}));
    Key(KeyCode::Space);
    board->currentBPM = board->goalBPM = 120;
    PlaceRow(3, 135);
    auto* hold = dynamic_cast<TileLong*>(NoteTiles().at(0));
    Input::KeyDown(Lane(hold->col));
    Frames(10);
    EXPECT_TRUE(hold->isTouching);
    Input::KeyUp(Lane(hold->col));
    Frames(2);
    EXPECT_FALSE(hold->isTouching);
    // 0.2f * 4 is about 0.8, which the cast cuts to 0, so this short hold is expected to score
    // just 1.
    EXPECT_EQ(hold->resultScore, 1 + static_cast<int>(0.2f * 4));
}

TEST_F(GameplayInputTest, SpacePressesTheRestartTileAfterARevive) {
    Build(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(4)}}));
    Key(KeyCode::Space);
    Freeze();
    // The restart tile comes from an app pause and resume here, and it is still there once the app
    // is back.
    Runtime::Get().NotifyPause(true);
    Runtime::Get().NotifyPause(false);
    ASSERT_NE(RestartTile(), nullptr);
    Key(KeyCode::Space);
    EXPECT_TRUE(RestartTile()->isClearTile);
    EXPECT_TRUE(manager->isPlaying);
}

TEST_F(GameplayInputTest, ReleaseGoesToThePressedTileWhereverTheFingerIs) {
    Build(AddChart({{"C0", RowTime(3), 1.0}, {"C0", RowTime(20)}}));
    Key(KeyCode::Space);
    board->currentBPM = board->goalBPM = 120;
    PlaceRow(3, 135);
    auto* hold = dynamic_cast<TileLong*>(NoteTiles().at(0));
    Down(hold->col, 3);
    // The finger slides to a far point and lifts there, so the release can end the hold only by
    // following the finger to the tile it pressed.
    Input::PointerMove(1, {5, 5});
    Frames(3);
    EXPECT_TRUE(hold->isTouching);
    Input::PointerUp(1, {5, 5});
    Frames(1);
    EXPECT_FALSE(hold->isTouching);
}

TEST_F(GameplayInputTest, ATileReusedWhileAFingerWasOnItGetsNoStaleRelease) {
    Build(AddChart({{"C0", RowTime(3), 1.0}, {"C0", RowTime(20)}}));
    Key(KeyCode::Space);
    Freeze();
    auto* first = dynamic_cast<TileLong*>(NoteTiles().at(0));
    ASSERT_NE(first, nullptr);
    Down(first->col, 3);  // the finger stays down
    ASSERT_TRUE(first->isClearTile);
    // The tile is recycled and handed out again, and another finger holds it now.
    ObjectGenerator::Instance()->UnActiveObject(first->gameObject());
    auto* reused =
        ObjectGenerator::Instance()->GenerateObject<TileLong>(board->tileLongTemplate, board->gameObject());
    // The rest of the test relies on the pool handing back the very same object; with a different
    // one, the old finger would have no link to the reused tile.
    ASSERT_EQ(reused, first);
    reused->SetData({}, 0, 9, 4);
    // Set by hand in place of a second finger's press, so the flag can drop only if lifting the
    // first finger still reaches this tile.
    reused->isTouching = true;
    Up();
    EXPECT_TRUE(reused->isTouching);
}

// Escape pauses a live run as leaving the app does, and leaves a paused run for the lobby.
TEST_F(GameplayInputTest, EscapePausesTheRunAndLeavesAPausedOne) {
    struct Case {
        const char* what;
        std::function<void()> pause;
    };
    const Case cases[] = {
        {"escape", [this] { Key(KeyCode::Escape); }},
        {"focus lost", [] { GameManager::Current()->PauseRun(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(AddChart({{"C0", RowTime(3)}, {"C0", RowTime(4)}}));
        GameObject::Create("SceneGame")->AddComponent<SceneGame>();
        ASSERT_TRUE(manager->buttonHome->activeSelf()) << "LOBBY before the start";
        Key(KeyCode::Space);
        ASSERT_TRUE(manager->isPlaying);
        EXPECT_FALSE(manager->buttonHome->activeSelf());
        c.pause();
        EXPECT_FALSE(manager->isPlaying);
        ASSERT_NE(RestartTile(), nullptr);
        EXPECT_EQ(RestartTile()->gameObject()->GetComponentInChildren<Text>()->text, "TAP TO CONTINUE");
        EXPECT_TRUE(manager->buttonHome->activeSelf()) << "a visible way to the lobby";
        EXPECT_FALSE(SceneControlManager::Instance()->IsSwitching());
        // The restart tile resumes; Escape pauses again and, paused, goes to the lobby.
        Key(KeyCode::Space);
        EXPECT_TRUE(manager->isPlaying);
        EXPECT_FALSE(manager->buttonHome->activeSelf());
        Key(KeyCode::Escape);
        EXPECT_FALSE(manager->isPlaying);
        // The same key now has the other meaning: with the run already paused, it starts the scene
        // switch instead of pausing.
        Key(KeyCode::Escape);
        EXPECT_TRUE(SceneControlManager::Instance()->IsSwitching()) << "to the lobby";
        Runtime::Get().Shutdown();
    }
}
