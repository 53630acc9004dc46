#include "ui/SceneLobby.h"

#include "audio/SoundManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

void SceneLobby::Start() {
    if (isLobbyFirstShow) SoundManager::Instance()->PlaySFX("sfx_signal");
    isLobbyFirstShow = false;
}

void SceneLobby::Update() {
    HandleBackKey();
}

void SceneLobby::GoToPVP() {
    if (auto* notice = PopupManager::Instance()->Open<PopupNotice>(PopupType::PopupNotice))
        notice->SetNoticeDesc(PopupNotice::NoticeMessageType::Not_Prepared_PVP);
}
