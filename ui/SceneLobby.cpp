/*
 * Brings the lobby to life: entry may play the first-visit sound and open the spin popup, and
 * showing the scene puts up the top-bar displays and the banner. Both ways to the spin popup share
 * one helper, which tells the popup what opened it.
 */
#include "ui/SceneLobby.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "audio/SoundManager.h"
#include "platform/input/Input.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

namespace {
void OpenLobbySpin(PopupLobbySpin::AssessBy assessBy) {
    if (auto* spin = PopupManager::Instance()->Open<PopupLobbySpin>(PopupType::PopupLobbySpin))
        spin->SetData(assessBy);
}
}  // namespace

void SceneLobby::Start() {
    if (isLobbyFirstShow) {
        SoundManager::Instance()->PlaySFX("sfx_signal");
        AppEventManager::Instance()->SendAppEventInitialLanchFunnel(
            InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed);
    }
    // From the second play on, a waiting free turn greets the player at every lobby entry.
    PlayerDataManager* player = PlayerDataManager::Instance();
    // Both conditions must hold: with a count of 1, a waiting free turn opens nothing here.
    if (player->GetTotalPlayCount() >= 2 && player->GetSpinType() == SpinType::Free)
        OpenLobbySpin(PopupLobbySpin::AssessBy::First_Popup);
    // Static, so it outlives this scene object; cleared only after the check above has read it.
    isLobbyFirstShow = false;
}

void SceneLobby::OnSceneShow() {
    SetUILayer();
    AdMobManager::Instance()->ShowBannerAd();
}

void SceneLobby::Update() {
    HandleBackKey();
    if (Input::GetMouseButtonDown(0))
        AppEventManager::Instance()->SendAppEventInitialLanchFunnel(
            InitialLaunchFunnelSteps::_03FirstTimeTouched);
}

void SceneLobby::OpenLobbySpinByButton() {
    OpenLobbySpin(PopupLobbySpin::AssessBy::Icon_In_Lobby);
}

void SceneLobby::GoToPVP() {
    PopupNotice::Show(PopupNotice::NoticeMessageType::Not_Prepared_PVP);
}
