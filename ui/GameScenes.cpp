/*
 * Builds the scenes in code: each builder creates named root objects and attaches their
 * components, and RegisterGameScenes ties the builders to scene names. Only the first-load builder
 * creates the managers; the others add just their scene's own objects.
 */
#include "ui/GameScenes.h"

#include "data/FirstLoadGame.h"
#include "data/GameDataManager.h"
#include "data/LocalizingStringManager.h"
#include "online/PopupOrboGoogleFamiliesPolicy.h"
#include "progression/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "ui/DontDestoryObject.h"
#include "ui/LobbyManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneFirstLoad.h"
#include "ui/SceneGame.h"
#include "ui/SceneLobby.h"
#include "ui/SceneTitle.h"
#include "ui/SceneType.h"

namespace {
void BuildFirstLoadScene() {
    // The managers' root lives in the first scene and is kept for the whole run.
    GameObject* managers = GameObject::Create("Managers");
    // Keeps the whole object across scene changes, and with it each manager added below. A manager
    // put on a separate object would need its own such component to survive.
    managers->AddComponent<DontDestoryObject>();
    managers->AddComponent<SceneControlManager>();
    managers->AddComponent<LobbyManager>();
    managers->AddComponent<GameDataManager>();
    managers->AddComponent<LocalizingStringManager>();
    managers->AddComponent<PlayerDataManager>();
    GameObject* firstLoad = GameObject::Create("FirstLoadObject");
    firstLoad->tag = FirstLoadGame::Tag;
    firstLoad->AddComponent<FirstLoadGame>();
    GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
}

void BuildTitleScene() {
    GameObject::Create("SceneTitle")->AddComponent<SceneTitle>();
    GameObject::Create("AgeGate")->AddComponent<PopupOrboGoogleFamiliesPolicy>();
}

void BuildLobbyScene() { GameObject::Create("SceneLobby")->AddComponent<SceneLobby>(); }

void BuildGameScene() { GameObject::Create("SceneGame")->AddComponent<SceneGame>(); }
}  // namespace

// Call this before loading any of these scenes. The builders are passed as functions and not run
// here, and the names come from SceneTypeName, so code that loads a scene by its SceneType should
// use the same function.
void RegisterGameScenes() {
    SceneManager::RegisterScene(SceneTypeName(SceneType::FirstLoadScene), BuildFirstLoadScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Title), BuildTitleScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Lobby), BuildLobbyScene);
    SceneManager::RegisterScene(SceneTypeName(SceneType::Game), BuildGameScene);
}
