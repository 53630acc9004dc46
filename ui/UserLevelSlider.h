#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

class Slider;
class Text;

// The player level number and its EXP bar. Animated, a gain fills the bar over a few frames (once per
// level crossed) and settles on the new EXP; otherwise it jumps.
class UserLevelSlider : public Component {
public:
    Ref<Text> textLevel;
    Ref<Slider> sliderExp;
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
    static void SetBarValue(Slider& bar, float value);
    int ShownLevel() const;
    void ShowLevel(int level);
    void Subscribe(bool add);
};
