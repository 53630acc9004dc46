#pragma once
#include <cstdint>
#include <vector>

#include "data/chart/Chord.h"
#include "data/chart/Song.h"
#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Sequence.h"

class Tile;
class RectTransform;
class DynamicCanvasScaler;

// The scrolling strip of tile rows: lays a song's chords out on lanes and rows, scrolls with the tempo,
// creates rows ahead of the screen, recycles rows that left it and reports what was missed.
class GameBoard : public MonoSingleton<GameBoard> {
public:
    // The scene's board, or none (never makes one).
    static GameBoard* Current() { return InstanceIfExists(); }

    void Awake() override;
    void OnDestroy() override;

    // Clears the board and sets it up for a song: lanes, start tiles and the rows that fit on screen.
    virtual void SetBoardData(const Song& song, int lineCount);

    // Per-frame steps, in this order.
    void MoveBoard();
    void DeleteOutTile();
    void CreateNewTile();
    bool IsSongEnd() const;

    // The distance the board moves in this frame.
    float GetBoardSpeed() const;
    // How far the board will move in the coming frame while it is driven (the tempo still approaching
    // its goal); the autoplay bot and key fingers aim where a press will land.
    float PredictNextMove() const;
    float GetTileHeight() const { return tileHeight; }
    float GetTileWidth() const { return tileWidth; }
    // Row of the first live tile, or -1 when there is none.
    int GetCurrentRow() const;
    int GetLastNoteRow() const;

    bool IsCurrentTile(const Tile* tile) const;
    void DeleteOtherTileInSameRow(const Tile* tile);
    void RemoveClearedTile();

    // Starts the song over above the screen with a new lane layout (endless play).
    void ReStartBoard();
    // Places the tile that resumes a run, two rows below the first pending tile.
    void GenerateReStartTile();
    // Slides the board so that `row` sits OffsetY above the bottom edge; animated slides only move up.
    Sequence MoveBoardToRow(int row, float OffsetY, bool playAnimation);
    // A press at a screen point that landed on the board rather than on a tile.
    void TouchOtherSpace(Vector2 screenPos);

    // Screen pixels to canvas units of the game canvas, and back.
    Vector2 ScreenToCanvas(Vector2 screenPos) const;
    Vector2 CanvasToScreen(Vector2 canvasPos) const;
    // The board's vertical position (0 at set-up, decreasing while it scrolls).
    float BoardY() const;
    // Where the board stood at a moment of the frame clock: it scrolls on between frames, so a press that
    // arrived between two frames sees it between their positions. Moments after the current frame read
    // as the current frame, and none is taken from more than kPressLookBack before the last move.
    float BoardYAt(double time) const;
    static constexpr double kPressLookBack = 0.1;
    RectTransform* BoardRect() const { return board; }
    int GetTotalLine() const { return totalLine; }
    const std::vector<Tile*>& CreatedTiles() const { return createdTile; }
    int CreateChordIndex() const { return createChordIndex; }
    const std::vector<int32_t>& PutTilePosList() const { return putTilePosList; }
    float MaxTileRow() const { return maxTileRow; }
    // The tile whose lane and first row are the block's (a long tile by its first row, a big one by its
    // left lane), or none.
    Tile* GetTileAtBlock(int col, int row) const;

    float goalBPM = 0;
    float currentBPM = 0;

    const ObjectTemplate* tileStartTemplate = nullptr;
    const ObjectTemplate* tileReStartTemplate = nullptr;
    const ObjectTemplate* tileFailTemplate = nullptr;
    const ObjectTemplate* tileNormalTemplate = nullptr;
    const ObjectTemplate* tileLongTemplate = nullptr;
    const ObjectTemplate* tileNormalBigTemplate = nullptr;
    const ObjectTemplate* tileLongBigTemplate = nullptr;
    // The game canvas's scaler, which turns touch positions into canvas points; without one the board's
    // parent rectangle is taken as the canvas.
    DynamicCanvasScaler* gameCanvas = nullptr;

protected:
    virtual void GenerateStartTile(const Song& song);

    RectTransform* board = nullptr;
    int totalLine = 4;
    float tileWidth = 180;
    float tileHeight = 270;
    float maxTileRow = 6;
    std::vector<Tile*> createdTile;
    std::vector<Chord> chordList;
    std::vector<int32_t> putTilePosList;
    int createChordIndex = 0;
    // The frame clock at the last set-up or move: the moment BoardY() stands for.
    double movedAt_ = 0;

private:
    void GenerateChord(const Chord& chord, int col);
    Tile* GenerateTile(const ObjectTemplate* tileTemplate, const std::vector<Note>& noteList, int col,
                       int row, int length);
    void GenerateDoubleTile(const ObjectTemplate* tileTemplate, const Chord& chord, int col, int length);
    void SetTileTransform(Tile* tile, int tileLength, int col, int row);
    Tile* GetTouchTIle(Vector2 touchPos) const;
    bool IsTouchGameOver(int touchCol, int touchRow) const;
    void RecycleTile(Tile* tile);
    Vector2 CanvasSize() const;
    Vector2 AreaCornerScreen() const;

    std::vector<Note> leftNotes_;
    std::vector<Note> rightNotes_;
};
