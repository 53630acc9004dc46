#include "app/LayerHooks.h"

#include "ads_analytics/AdMobManager.h"
#include "ads_analytics/AppEventManager.h"
#include "gameplay/GameManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "ui/BannerScreenPanel.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/SceneTitle.h"

void ConnectLayerHooks() {
    AdMobManager::screenHooks.ageGateInUse = [] { return PopupOrboGoogleFamiliesPolicy::ShowPopup; };
    AdMobManager::screenHooks.ageGateAge = [] { return PopupOrboGoogleFamiliesPolicy::age; };
    AdMobManager::screenHooks.screenToCanvas = [](DynamicCanvasScaler* canvas, Vector2 screenPos) {
        return canvas->ScreenToCansvasPos(screenPos);
    };
    // Panels that keep clear of the banner ask the advertising manager for its height.
    BannerScreenPanel::SetBannerHeightProvider([](DynamicCanvasScaler* scaler) {
        const AdMobManager* ads = AdMobManager::InstanceIfExists();
        return ads ? ads->CalculateBannerHeight(scaler) : 0.0f;
    });
    AppEventManager::gameSong = []() -> const SongData* { return GameManager::GetGameSong(); };
    SceneTitle::ageGateComplete = [] { return PopupOrboGoogleFamiliesPolicy::IsComplete; };
}
