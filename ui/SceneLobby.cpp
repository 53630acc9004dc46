/*
 * Plays a sound on the run's first lobby visit and checks the back key each frame.
 */
#include "ui/SceneLobby.h"

#include "audio/SoundManager.h"

void SceneLobby::Start() {
    if (isLobbyFirstShow) SoundManager::Instance()->PlaySFX("sfx_signal");
    isLobbyFirstShow = false;
}

void SceneLobby::Update() { HandleBackKey(); }
