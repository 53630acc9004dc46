/*
 * Hides the displays and the banner advert when the game scene is shown, then reports that launch
 * step.
 */
#include "ui/SceneGame.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"

void SceneGame::OnSceneShow() {
    SetUILayer();
    AdMobManager::Instance()->HideBannerAd();
    AppEventManager::Instance()->SendAppEventInitialLanchFunnel(
        InitialLaunchFunnelSteps::_04EnteredFirstGamePlayScreen);
}
