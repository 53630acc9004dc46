#include "ui/SceneLobby.h"

#include "audio/SoundManager.h"
#include "progression/PlayerDataManager.h"
#include "ui/PopupLobbySpin.h"
#include "ui/PopupManager.h"
#include "ui/PopupNotice.h"

namespace {
void OpenLobbySpin(PopupLobbySpin::AssessBy assessBy) {
    if (auto* spin = PopupManager::Instance()->Open<PopupLobbySpin>(PopupType::PopupLobbySpin))
        spin->SetData(assessBy);
}
}  // namespace

void SceneLobby::Start() {
    if (isLobbyFirstShow) SoundManager::Instance()->PlaySFX("sfx_signal");
    // From the second play on, a waiting free turn greets the player at every lobby entry.
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (player->GetTotalPlayCount() >= 2 && player->GetSpinType() == SpinType::Free)
        OpenLobbySpin(PopupLobbySpin::AssessBy::First_Popup);
    isLobbyFirstShow = false;
}

void SceneLobby::Update() {
    HandleBackKey();
}

void SceneLobby::OpenLobbySpinByButton() {
    OpenLobbySpin(PopupLobbySpin::AssessBy::Icon_In_Lobby);
}

void SceneLobby::GoToPVP() {
    if (auto* notice = PopupManager::Instance()->Open<PopupNotice>(PopupType::PopupNotice))
        notice->SetNoticeDesc(PopupNotice::NoticeMessageType::Not_Prepared_PVP);
}
