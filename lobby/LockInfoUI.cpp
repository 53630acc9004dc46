/*
 * Fills the lock panel of a song or a tile from the price still to pay. Both SetData overloads
 * hand the item's unlock data and the player's progress to UnlockPrice::For, and the result
 * decides the icon, the text and its colour. A song has one more state, below its unlock level, in
 * which the level text replaces icon and amount. Each path sets the visibility of every widget it
 * concerns, so a panel can be filled again with other data.
 */
#include "lobby/LockInfoUI.h"

#include <algorithm>
#include <string>

#include "data/TileData.h"
#include "data/chart/SongData.h"
#include "lobby/LobbySongPickerStyle.h"
#include "lobby/UnlockPrice.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/PlayerDataManager.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
constexpr float kIconSize = 56;

// Does nothing for an unset reference, which lets the tile path hide a level text that its layout
// lacks.
void Show(const Ref<Text>& text, bool on) {
    if (Text* t = text.get()) t->gameObject()->SetActive(on);
}
}  // namespace

void LockInfoUI::ShowLockSprite(int unlockType) {
    Image* icon = imageLock.get();
    if (!icon) return;
    const SpriteLink* link = UIManager::Instance()->UISprite.get();
    icon->sprite = link ? link->GetLockSprite(static_cast<UnlockType>(unlockType)) : nullptr;
    if (icon->sprite) {
        // Native size, scaled to the panel's icon box so sprites of any resolution read the same.
        icon->SetNativeSize();
        // Read after SetNativeSize, which has just written the sprite's own size here. A 112 by 84
        // sprite gets scale 56 / 112 = 0.5 and shows as 56 by 42; a zero size keeps scale 1 rather
        // than dividing by zero.
        const Vector2 size = icon->transform()->sizeDelta;
        const float longest = std::max(size.x, size.y);
        const float s = longest > 0 ? kIconSize / longest : 1;
        icon->transform()->localScale = {s, s, 1};
    }
    // Without a sprite the image is disabled, because an enabled one would draw as a plain block.
    icon->SetEnabled(icon->sprite != nullptr);
}

void LockInfoUI::ShowAmount(const UnlockPrice& cost) {
    Text* amount = textAmount.get();
    if (!amount) return;
    amount->gameObject()->SetActive(true);
    const bool jewel = cost.payWith == UnlockType::Jewel;
    amount->text = jewel ? std::to_string(cost.amount)
                         : std::to_string(cost.collected) + " / " + std::to_string(cost.amount);
    amount->color = jewel ? LobbyStyle::kCyan : LobbyStyle::kGold;
}

void LockInfoUI::SetData(const SongData& songData) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    const UnlockPrice cost =
        UnlockPrice::For(songData.unlock, songData.price, player->GetSongUnlockPoint(songData.id));
    ShowLockSprite(static_cast<int>(cost.payWith));
    if (player->IsSongLevelUnlocked(songData.id)) {
        Show(textLevel, false);
        if (Image* icon = imageLock.get()) icon->gameObject()->SetActive(true);
        ShowAmount(cost);
        return;
    }
    Show(textAmount, false);
    // The icon's object is switched off here, not just its image, so the branch above has to
    // switch it on again once the level is reached.
    if (Image* icon = imageLock.get()) icon->gameObject()->SetActive(false);
    if (Text* level = textLevel.get()) {
        level->gameObject()->SetActive(true);
        level->text = "LEVEL " + std::to_string(songData.unlockLevel);
    }
}

void LockInfoUI::SetData(const TileData& tileData) {
    const UnlockPrice cost =
        UnlockPrice::For(tileData.unlockType, tileData.price,
                         PlayerDataManager::Instance()->GetCompleteTileUnlockPoint(tileData.id));
    ShowLockSprite(static_cast<int>(cost.payWith));
    if (Image* icon = imageLock.get()) icon->gameObject()->SetActive(true);
    Show(textLevel, false);
    ShowAmount(cost);
}

LockInfoUI* LockInfoUI::Create(GameObject* parent) {
    using namespace LobbyStyle;
    Image* panel = AddImage(parent, "LockInfoUI", "UI/pill", kTrack);
    // AddImage leaves raycasts off; the panel turns them on so that it is hit itself.
    panel->raycastTarget = true;
    LockInfoUI* lock = panel->gameObject()->AddComponent<LockInfoUI>();

    // The icon sits in a fixed box on the left so a native-size sprite never shifts the text.
    GameObject* iconBox = GameObject::Create("LockIconBox", panel->gameObject());
    iconBox->transform()->Place({0, 0.5f}, {kIconSize, kIconSize}, {12, 0}, {0, 0.5f});
    Image* icon = AddImage(iconBox, "LockIcon", "");
    icon->preserveAspect = true;
    lock->imageLock = icon;

    Text* amount = AddText(panel->gameObject(), "TextAmount", 30, TextAnchor::MiddleCenter, true, kGold, 14);
    // The icon box covers 12 to 68 from the left edge, so the amount starts at 56 + 14 = 70. The
    // level text below can use nearly the whole width, as the icon is hidden while it shows.
    amount->transform()->StretchToParent(kIconSize + 14, 8, 12, 8);
    lock->textAmount = amount;
    Text* level =
        AddText(panel->gameObject(), "TextLevel", 28, TextAnchor::MiddleCenter, true, kLavender, 14);
    level->transform()->StretchToParent(12, 8, 12, 8);
    lock->textLevel = level;
    return lock;
}
