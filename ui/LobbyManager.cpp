/*
 * Adds up frame time while the lobby is the current scene and no popup is open, and asks for an
 * interstitial whenever the limit is reached.
 */
#include "ui/LobbyManager.h"

#include "ads_analytics/AdMobManager.h"

#include "data/GameSetting.h"
#include "platform/core/Time.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

void LobbyManager::Update() {
    // Time gathered so far is kept here, so a later lobby visit continues from it.
    if (SceneControlManager::Instance()->currentSceneType != SceneType::Lobby) return;
    // The idle time pauses (it is not reset) while a dialog is open.
    if (const PopupManager* popups = PopupManager::InstanceIfExists(); popups && popups->GetCurrentPopup())
        return;
    lobbyStayTime += Time::deltaTime();
    if (lobbyStayTime >= GameSetting::lobbyStayInterstitialSecond) {
        lobbyStayTime = 0;
        ++stayInterstitialCount;
        AdMobManager::Instance()->ShowInterstitial(InterstitialAdPlacement::LobbyStay);
    }
}
