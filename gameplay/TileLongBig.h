#pragma once
#include "gameplay/TileLong.h"

// A hold tile two lanes wide.
class TileLongBig : public TileLong {
public:
    void SetTileSize(float tileWidth, float tileHeight, int tileLength) override;
    int GetLaneSpan() const override { return 2; }
};
