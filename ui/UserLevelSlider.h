#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class Slider;
class Text;

// The player level number, its EXP bar and the EXP count under it ("12 / 40"). Animated, a gain fills
// the bar over a few frames (once per level crossed) and settles on the new EXP; otherwise it jumps. The
// count follows the bar, so it climbs with the fill.
class UserLevelSlider : public Component {
public:
    Ref<Text> textLevel;
    Ref<Slider> sliderExp;
    Ref<Text> textExp;
    bool isPlayAniamtion = true;
    bool initialized = false;
    SequenceHandle getExpSequence;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SyncLevelData();
    void SyncLevelData_Animation();
    Sequence GetExpSequence();
    void SetBarValue(Slider& bar, float value);
    void ShowExp(float exp) const;
    // Sets the bar's maximum to the EXP `level` needs.
    void SetBarLevel(Slider& bar, int level);
    int ShownLevel() const;
    void ShowLevel(int level);
    void Subscribe(bool add);

    int barNeed_ = 0;
};
