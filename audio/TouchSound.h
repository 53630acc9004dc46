#pragma once
#include <string>

#include "platform/core/Component.h"

// Lets a control play a sound when it is tapped, without code of its own.
class TouchSound : public Component {
public:
    std::string soundKey;

    // A completed tap (pointer down and up on the control).
    void OnPointerClick();
};
