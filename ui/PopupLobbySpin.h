#pragma once
#include <cstdint>
#include <vector>

#include "data/SpinData.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "progression/SpinTurn.h"
#include "progression/SpinType.h"
#include "ui/Popup.h"

class Button;
class GameObject;
class Image;
class LobbySpinWheel;
class RewardInfoUI;
class Text;

// The daily prize wheel: one free turn a day, then up to five turns paid for by a rewarded video.
// A turn lights the slots one after the other, slowing down until it rests on the slot drawn
// beforehand by weight, and grants that slot's reward.
class PopupLobbySpin : public Popup {
public:
    using SpinType = ::SpinType;
    // How the popup was reached, for the reports.
    enum class AssessBy : int32_t { First_Popup = 0, Icon_In_Lobby = 1, ETC = 2 };
    static const char* AssessByName(AssessBy assessBy);

    static constexpr int rotateCount = SpinTurn::rotateCount;
    static constexpr float dynamicSpeedStrength = SpinTurn::dynamicSpeedStrength;
    static constexpr float slotMaxDelay = SpinTurn::slotMaxDelay;
    static constexpr float slotMinDelay = SpinTurn::slotMinDelay;

    SpinType spinType = SpinType::None;
    AssessBy assessBy = AssessBy::Icon_In_Lobby;
    SpinData spinData;
    bool spining = false;
    SequenceHandle spinSequence;
    // The highlight and the reward display of each ring position, in ring order.
    std::vector<Ref<Image>> rewardBackground;
    std::vector<Ref<RewardInfoUI>> rewardUIList;
    Ref<Button> freeSpinButton;
    Ref<Button> adSpinButton;
    Ref<Text> noMoreSpinText;
    Ref<Text> remainText;
    Ref<LobbySpinWheel> wheel;
    Ref<Button> closeButton;

    // Called by the opener right after opening.
    void SetData(AssessBy assessBy);
    // Chooses the wheel and the buttons for the kind of turn left today.
    void SetSpinData();
    // Starts a turn (the free button, and the reward of the advert turn's video).
    void OnPressSpin();
    // Asks for the rewarded video that pays for an advert turn.
    void OnPressAdSpin();
    // Refused while a turn runs.
    void OnPopupClose() override;
    void OnPopupShow() override;
    void SetUILayer() override;

    static GameObject* Build(GameObject* parent);

protected:
    void OnDestroy() override;

private:
    // The kind of turn the player has and can take now.
    static SpinType OfferedSpinType();
    Sequence SpinSequence(SpinTurn turn);
    // After a turn: when the day now offers another kind of turn, a new popup offers it; while another
    // popup (a reward's) covers this one, that waits until this one is on top again.
    void ShowNextTurnKind();
    void LayOutRing();
    // The buttons, the counter and the no-turn text for the kind of turn and the counts left.
    void RefreshControls();

    bool nextKindPending_ = false;
};
