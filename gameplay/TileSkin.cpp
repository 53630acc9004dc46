#include "gameplay/TileSkin.h"

#include <string>

#include "data/GameDataManager.h"
#include "platform/gfx/Sprite.h"
#include "progression/PlayerDataManager.h"

namespace {
struct Cached {
    bool custom = false;
    int index = -1;
    std::shared_ptr<Sprite> sprite;
};
Cached& Cache() {
    static Cached cached;
    return cached;
}

std::shared_ptr<Sprite> LoadSkin(int index) {
    const TileData* tile = GameDataManager::Instance()->GetTile(index);
    std::shared_ptr<Sprite> sprite = tile ? Sprite::Load("Tile/" + tile->tileName) : nullptr;
    if (!sprite) {
        const TileData* first = GameDataManager::Instance()->GetTile(0);
        sprite = Sprite::Load("Tile/" + (first ? first->tileName : std::string("Classic")));
    }
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> TileSkin::SelectedSprite() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    const bool custom = player->IsSelectCustomizeTile();
    const int index = player->GetSelectedTileIndex();
    Cached& cache = Cache();
    if (!cache.sprite || cache.custom != custom || cache.index != index) {
        // Custom tiles have no picture on the board yet: they show the first skin.
        cache.sprite = LoadSkin(custom ? 0 : index);
        cache.custom = custom;
        cache.index = index;
    }
    return cache.sprite;
}

Color TileSkin::LongTileColor() {
    return PlayerDataManager::Instance()->GetSelectedLongTileColor();
}
