#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/chart/Note.h"
#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/ui/EventHandlers.h"

class CanvasGroup;
class Image;

// Base of every pressable tile on the board. Tiles come from the pool and are re-initialised by SetData
// each time they are reused; presses reach them from the UI event system.
class Tile : public Component, public IPointerDownHandler, public IPointerUpHandler {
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
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override {}
    virtual void SetTileSize(float tileWidth, float tileHeight, int tileLength);
    virtual void SetTilePosition(float tileWidth, float tileHeight, int col, int row);
    // The missed tile blinks four times and stays visible.
    Sequence GameOverTileAnimation();

    // Alpha over the whole tile (pressed tiles fade to 0.3).
    void SetGroupAlpha(float alpha);
    float GetGroupAlpha() const;
    // Lanes the tile covers: one, or two for the wide kinds.
    virtual int GetLaneSpan() const { return 1; }

    // Counts the tile's uses: the autoplay bot and key fingers tell a reused tile from the one they pressed.
    uint32_t useSerial = 0;
    std::vector<Note> noteList;
    bool isClearTile = false;
    // When the press that cleared the tile arrived, on the frame clock; none when it was cleared otherwise.
    std::optional<double> pressTime;
    int32_t col = 0;
    int32_t row = 0;
    int32_t length = 1;
    // The tile picture; presses land on it.
    Image* tileImage = nullptr;
    CanvasGroup* canvas = nullptr;
};
