/*
 * Leaves for the title scene on Start through the immediate switch, and hides the displays and the
 * banner when shown.
 */
#include "ui/SceneFirstLoad.h"

#include "ads_analytics/AdMobManager.h"

#include "ui/SceneControlManager.h"

void SceneFirstLoad::Start() {
    SceneControlManager::Instance()->LoadScene(SceneType::Title);
}

void SceneFirstLoad::OnSceneShow() {
    SetUILayer();
    AdMobManager::Instance()->HideBannerAd();
}
