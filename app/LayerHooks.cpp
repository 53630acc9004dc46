/*
 * Assigns two lambdas that look up the current song and the age gate's state whenever called, not
 * now.
 */
#include "app/LayerHooks.h"

#include "ads_analytics/AppEventManager.h"
#include "gameplay/GameManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "ui/SceneTitle.h"

void ConnectLayerHooks() {
    AppEventManager::gameSong = []() -> const SongData* { return GameManager::GetGameSong(); };
    SceneTitle::ageGateComplete = [] { return PopupOrboGoogleFamiliesPolicy::IsComplete; };
}
