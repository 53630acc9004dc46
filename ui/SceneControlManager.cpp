/*
 * Carries out scene switches. Both routes pass through BeginSwitch, which refuses a request during
 * an animated switch and otherwise stops the song, records the new type and tells the old scene
 * that it is being hidden. The animated route then runs LoadSceneSequence over many frames: cover
 * the screen, activate the new scene, uncover it.
 */
#include "ui/SceneControlManager.h"

#include "audio/SongPlayManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "ui/PopupManager.h"
#include "ui/SceneLoading.h"

void SceneControlManager::Start() {
    if (SceneClass* scene = currentScene.get()) scene->OnSceneShow();
}

bool SceneControlManager::BeginSwitch(SceneType sceneType) {
    // Tested before anything else, so a refused request neither stops the song nor hides the
    // scene.
    if (loadSceneSequence.IsRunning()) return false;
    SongPlayManager::Instance()->StopSong();
    currentSceneType = sceneType;
    if (SceneClass* scene = currentScene.get()) scene->OnSceneHide();
    return true;
}

void SceneControlManager::LoadScene(SceneType sceneType) {
    if (!BeginSwitch(sceneType)) return;
    SceneManager::LoadScene(SceneTypeName(sceneType));
}

void SceneControlManager::LoadSceneAsync(SceneType sceneType, LoadingType loadType, float waitTime,
                                         float delay) {
    if (!BeginSwitch(sceneType)) return;
    loadSceneSequence = StartSequence(LoadSceneSequence(sceneType, loadType, waitTime, delay));
}

Sequence SceneControlManager::LoadSceneSequence(SceneType sceneType, LoadingType loadType, float waitTime,
                                                float delay) {
    co_await WaitSeconds{delay};
    auto op = SceneManager::LoadSceneAsync(SceneTypeName(sceneType));
    // Loading may go on in the background, but the new scene must not appear before the overlay
    // covers the old one.
    op->allowSceneActivation = false;
    if (SceneLoading* overlay = sceneLoading.get()) co_await overlay->LoadingStart(loadType);
    // Behind the covered screen, so nothing of the old scene's dialogs is seen going away.
    if (PopupManager* popups = PopupManager::InstanceIfExists()) popups->CloseAllPopup();
    co_await WaitSeconds{waitTime};
    op->allowSceneActivation = true;
    // Capturing op by reference works because it lives in the coroutine's frame, which outlasts
    // the wait.
    co_await WaitUntil{[&op] { return op->isDone; }};
    GC::Collect();
    co_await NextFrame{};
    // Read afresh: the new scene's Awake has put itself into currentScene during activation.
    if (SceneClass* scene = currentScene.get()) scene->OnSceneShow();
    if (SceneLoading* overlay = sceneLoading.get()) co_await overlay->LoadingEnd(loadType);
    if (SceneClass* scene = currentScene.get()) scene->OnSceneLoadComplete();
}
