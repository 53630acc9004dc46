#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

// A control that raises onClick when it is pressed and released over it while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (keyboard shortcuts, tests): raises onClick when interactable.
    void Press();
};
