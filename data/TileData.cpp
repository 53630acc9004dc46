/*
 * Builds a tile skin from its table row, parsing the colour texts once, and fetches its picture
 * and name on request.
 */
#include "data/TileData.h"

#include "data/HtmlColor.h"
#include "data/LocalizingStringManager.h"
#include "data/SheetData.h"
#include "platform/gfx/Sprite.h"

TileData::TileData(const TileSheetData& row)
    : id(row.ID),
      tileName(row.Tilename),
      tagType(row.TAGTYPE),
      unlockType(row.UNLOCKTYPE),
      price(row.Price),
      longTileColor(HtmlColor::ParseOrClear(row.Longtilecolor)),
      shadowColor(HtmlColor::ParseOrClear(row.Shadowcolor)) {}

std::string TileData::GetLocalizedName() const {
    return LocalizingStringManager::Instance()->GetTileName(id);
}

std::shared_ptr<Sprite> TileData::GetSprite() const {
    // The loaded sprite is kept, so later calls skip the load.
    if (!tileSprite) tileSprite = Sprite::Load("Tile/" + tileName);
    return tileSprite;
}
