/*
 * Sizes a hold tile two lanes wide and tileLength rows tall.
 */
#include "gameplay/TileLongBig.h"

#include "platform/ui/RectTransform.h"

void TileLongBig::SetTileSize(float tileWidth, float tileHeight, int tileLength) {
    transform()->SetSize({2 * tileWidth, tileHeight * tileLength});
}
