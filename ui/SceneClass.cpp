#include "ui/SceneClass.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/SimulatedAdOverlay.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIEventSystem.h"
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

namespace {
// Typing a name takes Space and Enter for the field.
bool TextFieldFocused() {
    GameObject* selected = UIEventSystem::Get().currentSelectedGameObject();
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}
}  // namespace

void SceneClass::HandleBackKey() {
    const bool back = Input::GetKeyDown(KeyCode::Escape);
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!back && !confirm) return;
    // A full-screen advert covers the game and owns the back key, as an advert's own screen does on a
    // phone: the popup beneath (a spin wheel waiting for its video turn) must not close under it, not
    // even with the press that closed the advert.
    if (const SimulatedAdOverlay* ad = SimulatedAdOverlay::Existing(); ad && ad->ownsBackKey()) return;
    if (const PopupManager* popups = PopupManager::InstanceIfExists()) {
        if (Popup* top = popups->GetCurrentPopup()) {
            // Only the top popup hears the keys; one that refuses the back key swallows it.
            if (back)
                top->OnBackKey();
            else if (!TextFieldFocused())
                top->OnConfirmKey();
            return;
        }
    }
    if (back) OnPressEscapeButton();
}
