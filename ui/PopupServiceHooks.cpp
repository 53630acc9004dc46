#include "ui/PopupServiceHooks.h"

#include "progression/PlayerDataManager.h"
#include "ui/PopupNotice.h"

void ConnectPopupServiceHooks() {
    // The stderr line is written by the save itself; in the window the player is told too. Once per
    // player-data manager, however often start-up runs.
    static Ref<PlayerDataManager> connected;
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (connected.get() == player) return;
    connected = player;
    player->hooks.saveFailed.AddListener(
        [] { PopupNotice::Show(PopupNotice::NoticeMessageType::Save_Failed); });
}
