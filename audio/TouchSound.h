#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

// Lets a control play a sound when it is tapped, without code of its own.
class TouchSound : public Component, public IPointerClickHandler {
public:
    TouchSound() = default;
    explicit TouchSound(std::string key) : soundKey(std::move(key)) {}
    std::string soundKey;

    // A completed tap (pointer down and up on the control).
    void OnPointerClick();
    void OnPointerClick(PointerEventData&) override { OnPointerClick(); }
};
