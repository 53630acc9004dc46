#pragma once
#include "platform/core/Component.h"

// Moves its rectangle down by 80 canvas units when it starts on a 1125 × 2436 (notched) screen.
class NotchScreenPosition : public Component {
public:
    void Start() override;
};
