/*
 * Polls the age gate once per frame, then requests the lobby with a dissolve.
 */
#include "ui/SceneTitle.h"

#include "ads_analytics/AdMobManager.h"

#include "ui/SceneControlManager.h"

void SceneTitle::Start() {
    StartSequence(TitleSequence());
}

// An empty ageGateComplete is tested first, since calling it would throw.
Sequence SceneTitle::TitleSequence() {
    while (ageGateComplete && !ageGateComplete()) co_await NextFrame{};
    SceneControlManager::Instance()->LoadSceneAsync(SceneType::Lobby, LoadingType::Dissolve, 0, 3.0f);
}

void SceneTitle::OnSceneShow() {
    SetUILayer();
    AdMobManager::Instance()->HideBannerAd();
}
