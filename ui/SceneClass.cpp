/*
 * Makes each scene's controller the manager's current one in Awake and passes Escape presses on to
 * its OnPressEscapeButton.
 */
#include "ui/SceneClass.h"

#include "platform/input/Input.h"
#include "ui/SceneControlManager.h"

void SceneClass::Awake() {
    SceneControlManager* manager = SceneControlManager::Instance();
    manager->currentScene = this;
    manager->currentSceneType = sceneType;
}

void SceneClass::HandleBackKey() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    OnPressEscapeButton();
}
