#pragma once
#include <string>

#include "gameplay/GameMode.h"
#include "gameplay/Tile.h"

// The tile that starts a run in its tempo mode; pressing one removes the other start tile.
class TileStart : public Tile {
public:
    void SetStartData(const GameMode& mode);
    void MissTile() override {}
    void OnPointerDown(const BoardPointerEvent& event) override;
    void SetTileSize(float tileWidth, float tileHeight, int tileLength) override;
    int GetLaneSpan() const override { return 2; }

    GameMode mode;
    std::string textGameModeValue;
    std::string textBestScoreValue;
};
