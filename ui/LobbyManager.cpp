#include "ui/LobbyManager.h"

#include "platform/core/Time.h"
#include "ui/SceneControlManager.h"

namespace {
constexpr float kLobbyStayInterstitialSecond = 60.0f;
}

void LobbyManager::Update() {
    if (SceneControlManager::Instance()->currentSceneType != SceneType::Lobby) return;
    lobbyStayTime += Time::deltaTime();
    if (lobbyStayTime >= kLobbyStayInterstitialSecond) {
        lobbyStayTime = 0;
        ++stayInterstitialCount;
    }
}
