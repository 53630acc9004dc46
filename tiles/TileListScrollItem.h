#pragma once
#include "lobby/DynamicScrollItem.h"
#include "platform/core/Object.h"

class GameObject;
class Image;
class LockInfoUI;
class Text;
class TileData;
struct ObjectTemplate;

// One ready-made skin in the collection: its picture and name, the mark of the selected skin, and
// while it is locked the lock panel whose control unlocks it.
class TileListScrollItem : public DynamicScrollItem<const TileData*> {
public:
    // Owned by the tile table (GameDataManager).
    const TileData* tileData = nullptr;
    Ref<Text> textTileName;
    Ref<Image> tileImage;
    Ref<Image> selectImage;
    Ref<Image> tagImage;
    Ref<Image> lockShade;
    Ref<LockInfoUI> lockUI;

    void SetData(const TileData* newData, int newIndex, DynamicScroll<const TileData*>* parent) override;
    void Refresh() override;
    // The item's tap: selects an unlocked skin; a locked one ignores it.
    void SelectTile();
    // The lock panel's control: pays jewels or starts a rewarded advert; puzzle skins open by pieces.
    void UnlockTile();
    // What a completed advert pays: one unlock point to the skin the advert was started for.
    static void UnlockByAdsCallback(int tileId);

    // The item's size in the collection grid.
    static constexpr float kWidth = 196;
    static constexpr float kHeight = 300;
    static const ObjectTemplate* Template();
};
