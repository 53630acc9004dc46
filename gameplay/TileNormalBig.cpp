#include "gameplay/TileNormalBig.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void TileNormalBig::SetTileSize(float tileWidth, float tileHeight, int tileLength) {
    transform()->SetSize({2 * tileWidth, tileHeight * static_cast<float>(tileLength)});
    // The picture hangs from the tile's top edge, so this lower offset makes it cover the whole tile.
    const float h = transform()->rect().height;
    if (tileImage) tileImage->transform()->SetOffsetMin({0, -h});
}
