#include "gameplay/TileSkin.h"

#include "data/GameDataManager.h"
#include "platform/gfx/Sprite.h"
#include "progression/PlayerDataManager.h"

namespace {
// What the board shows when the selection has no picture: the first skin (its record keeps the picture).
std::shared_ptr<Sprite> FirstSkin() {
    const TileData* first = GameDataManager::Instance()->GetTile(0);
    return first ? first->GetSprite() : nullptr;
}
}  // namespace

std::shared_ptr<Sprite> TileSkin::SelectedSprite() {
    // Ready-made skins and custom slots both keep their decoded picture, so asking every time is cheap
    // and a repainted custom tile shows its new picture at once.
    if (std::shared_ptr<Sprite> sprite = PlayerDataManager::Instance()->GetSelectedTileSprite())
        return sprite;
    return FirstSkin();
}

Color TileSkin::LongTileColor() {
    return PlayerDataManager::Instance()->GetSelectedLongTileColor();
}
