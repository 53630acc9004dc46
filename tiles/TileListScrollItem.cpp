/*
 * Draws one skin of the collection and handles the presses that select or unlock it. SetData gives
 * an item its skin and Refresh derives the whole look from the player's current data, so the item
 * keeps no selected or locked flag of its own. SelectTile acts on unlocked skins and UnlockTile on
 * locked ones, the latter paying with jewels at once or with an advert that reports back later.
 * BuildItem creates the object tree and wires both presses, and Template registers it for the
 * scroll list.
 */
#include "tiles/TileListScrollItem.h"

#include "ads_analytics/AdMobManager.h"
#include "audio/SoundManager.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "data/TileData.h"
#include "lobby/DynamicScroll.h"
#include "lobby/LockInfoUI.h"
#include "lobby/UnlockPrice.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupStyle.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
// 16 x 24 skins shown six times over: large enough to see every pixel of the motif.
constexpr float kSkinScale = 6;

void SetActive(const Ref<Image>& image, bool on) {
    if (Image* i = image.get()) i->gameObject()->SetActive(on);
}
}  // namespace

void TileListScrollItem::SetData(const TileData* newData, int newIndex,
                                 DynamicScroll<const TileData*>* parent) {
    // The base class takes the data first, then the item redraws. Items are reused for other
    // skins, so everything shown must be set again here.
    DynamicScrollItem<const TileData*>::SetData(newData, newIndex, parent);
    tileData = newData;
    Refresh();
}

void TileListScrollItem::Refresh() {
    const TileData* tile = tileData;
    // An item that has not been given a skin yet is left as it was built.
    if (!tile) return;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (Image* image = tileImage.get()) {
        image->sprite = tile->GetSprite();
        // Without a sprite the image is switched off, so no blank rectangle stands in for the
        // skin.
        image->SetEnabled(image->sprite != nullptr);
    }
    SetActive(selectImage, player->IsSelectedTile(SelectTileType::Completed, tile->id));
    const bool locked = !player->IsCompleteTileUnlock(tile->id);
    SetActive(lockShade, locked);
    if (LockInfoUI* lock = lockUI.get()) {
        lock->gameObject()->SetActive(locked);
        // The lock panel needs its price details only while it is visible.
        if (locked) lock->SetData(*tile);
    }
    if (Image* tag = tagImage.get()) {
        const SpriteLink* link = UIManager::Instance()->UISprite.get();
        // With no sprite source or no sprite for this tag type, the result is null and the tag is
        // hidden. This also clears a tag left by the skin the item showed before.
        tag->sprite = link ? link->GetTag(tile->tagType) : nullptr;
        tag->gameObject()->SetActive(tag->sprite != nullptr);
    }
    LocalizingStringManager::Instance()->SetLangValue(textTileName.get(),
                                                      "Tile_Name_" + std::to_string(tile->id));
}

void TileListScrollItem::SelectTile() {
    const TileData* tile = tileData;
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Pressing a locked skin does nothing, not even a sound.
    if (!tile || !player->IsCompleteTileUnlock(tile->id)) return;
    SoundManager::Instance()->PlaySFX("sfx_button");
    player->SetSelectedTileIndex(SelectTileType::Completed, tile->id);
    // The whole list is redrawn because the row selected before has to lose its mark too.
    if (parentScroll) parentScroll->RefreshAllItem();
}

void TileListScrollItem::UnlockTile() {
    const TileData* tile = tileData;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!tile || player->IsCompleteTileUnlock(tile->id)) return;
    // The price takes the unlock points already collected into account, so it is worked out anew
    // at each press.
    const UnlockPrice cost =
        UnlockPrice::For(tile->unlockType, tile->price, player->GetCompleteTileUnlockPoint(tile->id));
    if (cost.payWith == UnlockType::AD) {
        // The item may show another skin by the time the advert pays, so the reward names its skin.
        const int id = tile->id;
        // The callback is static and captures just the id, so it stays valid even if this item has
        // been destroyed when the advert ends.
        AdMobManager::Instance()->ShowRewardAd(RewardAdPlacement::Tile_Unlock,
                                               [id] { UnlockByAdsCallback(id); });
        return;
    }
    // The order matters: jewels are charged only when this skin is paid with jewels. If the
    // payment fails, or the skin is unlocked some other way, no point is granted.
    if (cost.payWith != UnlockType::Jewel || !UnlockPrice::PayJewels(cost.amount, ConsumedBy::Unlock_Tile))
        return;
    // A jewel payment grants all of cost.points in one go, while an advert grants a single point.
    player->GainCompleteTileUnlockPoint(tile->id, cost.points, EarnedBy::Use_Jewel);
    Refresh();
}

void TileListScrollItem::UnlockByAdsCallback(int tileId) {
    // The point raises Tile_Collect, which redraws every row of the lists still alive.
    PlayerDataManager::Instance()->GainCompleteTileUnlockPoint(tileId, 1, EarnedBy::Reward_AD);
}

namespace {
GameObject* BuildItem(GameObject* parent) {
    using namespace PopupStyle;
    GameObject* go = GameObject::Create("TileListScrollItem", parent);
    go->transform()->sizeDelta = {TileListScrollItem::kWidth, TileListScrollItem::kHeight};
    auto* item = go->AddComponent<TileListScrollItem>();

    Image* plate = AddImage(go, "Plate", "UI/panel", kInset);
    plate->transform()->StretchToParent(6, 6, 6, 6);
    plate->raycastTarget = true;
    Button* select = plate->gameObject()->AddComponent<Button>();
    select->pressedScale = 0.96f;
    // The listeners hold a plain pointer to the item. That works because the buttons are children
    // of the item's own object and go away with it.
    select->onClick.AddListener([item] { item->SelectTile(); });

    Image* mark = AddImage(plate->gameObject(), "SelectImage", "UI/panel", Color(1.0f, 0.42f, 0.70f, 0.45f));
    // Negative margins let the mark reach 4 units beyond the plate on all sides, which shows as a
    // coloured rim.
    mark->transform()->StretchToParent(-4, -4, -4, -4);
    item->selectImage = mark;

    Image* skin = AddImage(plate->gameObject(), "TileImage", "");
    // 16 * 6 by 24 * 6 gives 96 by 144 units, hung 22 below the plate's top edge.
    skin->transform()->Place({0.5f, 1}, {16 * kSkinScale, 24 * kSkinScale}, {0, -22}, {0.5f, 1});
    item->tileImage = skin;

    // A child of the skin, so the shade covers exactly the picture and leaves the name and price
    // bright.
    Image* shade = AddImage(skin->gameObject(), "LockShade", "UI/white4", Color(0.05f, 0.03f, 0.13f, 0.55f));
    shade->transform()->StretchToParent();
    item->lockShade = shade;

    Image* tag = AddImage(plate->gameObject(), "TagImage", "");
    tag->preserveAspect = true;
    tag->transform()->Place({0, 1}, {76, 40}, {4, -4}, {0, 1});
    item->tagImage = tag;

    Text* name = AddText(plate->gameObject(), "TextTileName", 26, TextAnchor::MiddleCenter);
    name->transform()->Place({0.5f, 0}, {176, 40}, {0, 70}, {0.5f, 0});
    item->textTileName = name;

    LockInfoUI* lock = LockInfoUI::Create(plate->gameObject());
    lock->transform()->Place({0.5f, 0}, {172, 60}, {0, 8}, {0.5f, 0});
    // The unlock button sits on the lock panel, so Refresh hides it together with the panel once
    // the skin is unlocked.
    Button* unlock = lock->gameObject()->AddComponent<Button>();
    unlock->pressedScale = 0.95f;
    unlock->onClick.AddListener([item] { item->UnlockTile(); });
    item->lockUI = lock;
    return go;
}
}  // namespace

const ObjectTemplate* TileListScrollItem::Template() {
    // BuildItem is handed over as a function, so the registry can create as many items as the
    // scroll list asks for.
    return ObjectGenerator::RegisterTemplate("TileListScrollItem", BuildItem);
}
