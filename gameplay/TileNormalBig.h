#pragma once
#include "gameplay/TileNormal.h"

// A tap tile two lanes wide.
class TileNormalBig : public TileNormal {
public:
    void SetTileSize(float tileWidth, float tileHeight, int tileLength) override;
    int GetLaneSpan() const override { return 2; }
};
