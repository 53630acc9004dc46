#pragma once
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "ui/Popup.h"

class GameObject;
class Text;

// Offers to continue a missed run for a rewarded advert; left alone, a countdown of three seconds ends
// the run. The count holds while another popup or an advert covers this one. Its only ways out are
// the revive and the end of the count: the back key and a tap beside it do nothing.
class PopupGameOver : public Popup {
public:
    static constexpr int goResultSecond = 3;

    Ref<Text> textRemainCount;
    // Part of the layout; the popup's own steps leave it as the template made it.
    Ref<Text> textNeedScore;
    SequenceHandle countSequence;

    // Starts the countdown from its first digit, stopping a previous one.
    void StartCount();
    // The continue button: a rewarded advert whose reward closes this popup and revives the run.
    void ReviveByAd();
    // Whether a countdown of this opening is still under way (held or running).
    bool IsCounting() const { return counting_; }
    // The digit on show.
    int RemainCount() const { return goResultSecond - count_; }

    void OnPopupShow() override;

    static GameObject* Build(GameObject* parent);

private:
    Sequence Count();
    void ResumeCount();
    void OnReviveRewarded();
    bool IsHeld() const;

    int count_ = 0;
    bool counting_ = false;
    // Numbers the advert offers, so a reward paid late for an old offer revives nothing.
    int adOffer_ = 0;
};
