/*
 * Reapplies the selected skin at every reuse, since SetData calls Init.
 */
#include "gameplay/TileNormal.h"

#include "gameplay/TileSkin.h"
#include "platform/ui/Image.h"

void TileNormal::Init() {
    Tile::Init();
    if (tileImage) tileImage->sprite = TileSkin::SelectedSprite();
}
