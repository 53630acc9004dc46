#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

// The board's background: a press that lands on it instead of a tile goes to the board.
class BoardBackground : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
};
