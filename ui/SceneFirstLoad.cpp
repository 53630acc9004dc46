/*
 * Requests the title from Start as an immediate switch, with no overlay.
 */
#include "ui/SceneFirstLoad.h"

#include "ui/SceneControlManager.h"

void SceneFirstLoad::Start() { SceneControlManager::Instance()->LoadScene(SceneType::Title); }
