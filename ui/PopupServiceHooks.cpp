#include "ui/PopupServiceHooks.h"

#include "progression/PlayerDataManager.h"
#include "ui/PopupNotice.h"

void ConnectPopupServiceHooks() {
    // The stderr line is written by the save itself; in the window the player is told too. Chained, so a
    // report set up earlier keeps running.
    PlayerDataHooks& hooks = PlayerDataManager::Instance()->hooks;
    hooks.saveFailed = [before = hooks.saveFailed] {
        if (before) before();
        PopupNotice::Show(PopupNotice::NoticeMessageType::Save_Failed);
    };
}
