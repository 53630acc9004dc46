#include "gameplay/TileNormal.h"

void TileNormal::Init() {
    Tile::Init();
}
