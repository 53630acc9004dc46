/*
 * Runs the start-up steps in a fixed order, since later ones use what the configuration load has
 * set.
 */
#include "app/FirstLoadGame.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"

#include "data/GlobalSetting.h"
#include "online/OrboCrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tween.h"
#include "platform/services/AnalyticsService.h"

void FirstLoadGame::Awake() {
    // The search counts this object too, so 1 means it is alone.
    if (GameObject::FindGameObjectsWithTag(Tag).size() > 1) GameObject::Destroy(gameObject());
}

void FirstLoadGame::Start() {
    // Must come first: the next line reads FPS from the loaded configuration.
    GlobalSetting::LoadConfigData();
    Application::SetTargetFrameRate(GlobalSetting::FPS);
    Tween::Init();
    AppEventManager::ConnectPlayerDataHooks();
    // The launch step is sent from this callback and not from here, so it waits for the service.
    AnalyticsService::Get().Init(AnalyticsInitComplete);
    // Made after the configuration is read: the advert units come from it.
    AdMobManager::Instance();
    OrboCrossPromotion::Instance()->LoadData();
}

void FirstLoadGame::AnalyticsInitComplete() {
    AppEventManager::Instance()->SendAppEventInitialLanchFunnel(InitialLaunchFunnelSteps::_01AppLaunched);
}
