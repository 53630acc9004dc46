#include "ui/SceneLobby.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "audio/SoundManager.h"
#include "platform/input/Input.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

void SceneLobby::Start() {
    if (isLobbyFirstShow) {
        SoundManager::Instance()->PlaySFX("sfx_signal");
        AppEventManager::Instance()->SendAppEventInitialLanchFunnel(
            InitialLaunchFunnelSteps::_02FirstGameScreenIsDisplayed);
    }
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

void SceneLobby::GoToPVP() {
    PopupNotice::Show(PopupNotice::NoticeMessageType::Not_Prepared_PVP);
}
