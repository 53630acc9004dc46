#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/BoardPointerEvent.h"
#include "gameplay/Note.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

class RectTransform;

// Base of every pressable tile on the board. Tiles come from the pool and are re-initialised by SetData
// each time they are reused.
class Tile : public Component {
public:
    virtual void Init();
    virtual void SetData(const std::vector<Note>& notes, int col, int row, int length);
    virtual int GetScore() const { return 1; }
    virtual int GetTileLength() const { return length; }
    // Height of the tile picture.
    virtual float GetTileHeight() const;
    virtual bool IsIgnorableTile() const { return false; }
    virtual bool IsSameRowTouchGameOver() const { return true; }
    // The board saw this tile's first row leave the screen untouched.
    virtual void MissTile();
    virtual void OnPointerDown(const BoardPointerEvent& event);
    virtual void OnPointerUp(const BoardPointerEvent& event) {}
    virtual void SetTileSize(float tileWidth, float tileHeight, int tileLength);
    virtual void SetTilePosition(float tileWidth, float tileHeight, int col, int row);
    // The missed tile blinks four times and stays visible.
    Sequence GameOverTileAnimation();

    // Alpha over the whole tile (pressed tiles fade to 0.3).
    void SetGroupAlpha(float alpha);
    float GetGroupAlpha() const { return groupAlpha; }
    // Lanes the tile covers: one, or two for the wide kinds.
    virtual int GetLaneSpan() const { return 1; }

    // Counts the tile's uses: a release is delivered only to the use that took the press.
    uint32_t useSerial = 0;
    std::vector<Note> noteList;
    bool isClearTile = false;
    int32_t col = 0;
    int32_t row = 0;
    int32_t length = 1;
    // The tile picture's rectangle; presses land on it.
    RectTransform* tileImage = nullptr;

protected:
    float groupAlpha = 1;
};
