#include "ui/PopupServiceHooks.h"

#include "ads_analytics/AdMobManager.h"
#include "progression/PlayerDataManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"
#include "ui/SceneControlManager.h"

void ConnectPopupServiceHooks() {
    AdMobManager::popupHooks.bannerPlace = []() -> std::string {
        if (PopupManager::Instance()->GetCurrentPopupType() == PopupType::PopupCustomizeTile) return "Custom";
        if (SceneControlManager::Instance()->currentSceneType == SceneType::Lobby) return "Lobby";
        return "ETC";
    };
    AdMobManager::popupHooks.markTopPopupShowRewardAd = [] {
        Popup* top = PopupManager::Instance()->GetCurrentPopup();
        if (!top) return false;
        top->isShowRewardAd = true;
        return true;
    };
    AdMobManager::popupHooks.showNotice = [](const std::string& key) {
        if (key == "Ads_Not_Loaded") PopupNotice::Show(PopupNotice::NoticeMessageType::Ads_Not_Loaded);
    };
    // The stderr line is written by the save itself; in the window the player is told too. Once per
    // player-data manager, however often start-up runs.
    static Ref<PlayerDataManager> connected;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (connected.get() == player) return;
    connected = player;
    player->hooks.saveFailed.AddListener(
        [] { PopupNotice::Show(PopupNotice::NoticeMessageType::Save_Failed); });
}
