#pragma once
#include <memory>

#include "data/chart/GameMode.h"
#include "gameplay/Tile.h"

class Sprite;
class Text;

// The tile that starts a run in its tempo mode; pressing one removes the other start tile.
class TileStart : public Tile {
public:
    void SetStartData(const GameMode& mode);
    void MissTile() override {}
    void OnPointerDown(PointerEventData& eventData) override;
    void SetTileSize(float tileWidth, float tileHeight, int tileLength) override;
    int GetLaneSpan() const override { return 2; }

    GameMode mode;
    Image* iconMode = nullptr;
    Text* textGameMode = nullptr;
    Text* textBestScore = nullptr;
    std::shared_ptr<Sprite> backgroundFastMode;
    std::shared_ptr<Sprite> backgroundSlowMode;
    std::shared_ptr<Sprite> IconFastMode;
    std::shared_ptr<Sprite> IconSlowMode;
};
