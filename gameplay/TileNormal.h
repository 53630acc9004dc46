#pragma once
#include "gameplay/Tile.h"

// A tap tile one lane wide, drawn with the player's selected tile skin.
class TileNormal : public Tile {
public:
    void Init() override;
};
