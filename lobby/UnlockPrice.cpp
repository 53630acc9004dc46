/*
 * Decides which currency opens a locked item and how many points that payment is worth, then takes
 * the jewels if the player has enough.
 */
#include "lobby/UnlockPrice.h"

#include <algorithm>

#include "ads_analytics/AdMobManager.h"
#include "data/GameOption.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupNotice.h"

UnlockPrice UnlockPrice::For(UnlockType unlock, int price, int collected) {
    if (unlock == UnlockType::Jewel) return {UnlockType::Jewel, price, collected, price};
    if (unlock == UnlockType::AD && !AdMobManager::OffersRewardedVideos()) {
        // With 5 adverts priced and 2 watched, 3 are owed, costing 3 * adUnlockJewelPrice;
        // collecting more than the price gives 0, not a negative cost.
        const int owed = std::max(0, price - collected);
        return {UnlockType::Jewel, owed * GameOption::adUnlockJewelPrice, collected, owed};
    }
    return {unlock, price, collected, 0};
}

bool UnlockPrice::PayJewels(int jewels, ConsumedBy consumedBy) {
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player->GetJewelCount() < jewels) {
        PopupNotice::Show(PopupNotice::NoticeMessageType::Not_Enough_Jewel);
        return false;
    }
    player->UseJewel(jewels, consumedBy);
    return true;
}
