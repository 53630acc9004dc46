#include "ui/SceneClass.h"

#include "platform/input/Input.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "ui/JewelMainUI.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UserLevelMainUI.h"

void SceneClass::Awake() {
    SceneControlManager* manager = SceneControlManager::Instance();
    manager->currentScene = this;
    manager->currentSceneType = sceneType;
}

void SceneClass::ShowDisplays() {
    UserLevelMainUI::Instance()->SetUserLevelLayer(false);
    JewelMainUI::Instance()->SetJewelLayer(false);
}

void SceneClass::HideDisplays() {
    UserLevelMainUI::Instance()->HideUserLevel();
    JewelMainUI::Instance()->HideJewel();
}

void SceneClass::HandleBackKey() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // A full-screen advert covers the game and owns the back key, as an advert's own screen does on a
    // phone: the popup beneath (a spin wheel waiting for its video turn) must not close under it, not
    // even with the press that closed the advert.
    if (const SimulatedAdOverlay* ad = SimulatedAdOverlay::Existing(); ad && ad->ownsBackKey()) return;
    if (const PopupManager* popups = PopupManager::InstanceIfExists()) {
        if (Popup* top = popups->GetCurrentPopup()) {
            // Only the top popup hears the key; one that refuses it swallows it.
            top->OnBackKey();
            return;
        }
    }
    OnPressEscapeButton();
}
