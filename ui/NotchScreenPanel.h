#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class RectTransform;

// Makes room for the notch of a 1125 × 2436 screen when the panel starts: ReduceTop lowers the top
// edge by 80 canvas units, IncreaseBottom lowers the bottom edge by 80.
class NotchScreenPanel : public Component {
public:
    enum class SupportNotchType { ReduceTop = 0, IncreaseBottom = 1 };
    static constexpr float kNotchHeight = 80;

    Ref<RectTransform> RT;
    SupportNotchType supportNotchType = SupportNotchType::ReduceTop;

    void Start() override;
};
