/*
 * Runs the start-up steps once: a second object with the same tag removes itself, and Start loads
 * the settings before anything that depends on them.
 */
#include "data/FirstLoadGame.h"

#include "data/GlobalSetting.h"
#include "online/OrboCrossPromotion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tween.h"

void FirstLoadGame::Awake() {
    // The search counts this object too, so only a result above one means another exists.
    if (GameObject::FindGameObjectsWithTag(Tag).size() > 1) GameObject::Destroy(gameObject());
}

void FirstLoadGame::Start() {
    // Fills the service identities in GameDefine, so it comes before the cross-promotion data is
    // loaded.
    GlobalSetting::LoadConfigData();
    Application::SetTargetFrameRate(GlobalSetting::FPS);
    Tween::Init();
    OrboCrossPromotion::Instance()->LoadData();
}
