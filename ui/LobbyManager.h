#pragma once
#include "platform/core/MonoSingleton.h"

// Counts the time spent idle in the lobby and shows an interstitial after a long stay.
class LobbyManager : public MonoSingleton<LobbyManager> {
public:
    float lobbyStayTime = 0;
    // How often the lobby-stay interstitial fired (the advert itself is the ad manager's).
    int stayInterstitialCount = 0;

    void Update() override;
};
