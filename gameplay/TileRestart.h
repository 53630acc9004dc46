#pragma once
#include "gameplay/Tile.h"

// The tile that resumes a stopped run (after a revive or when the app comes back).
class TileRestart : public Tile {
public:
    void MissTile() override {}
    void OnPointerDown(PointerEventData& eventData) override;
};
