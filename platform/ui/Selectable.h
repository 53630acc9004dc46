#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

class Graphic;

// Base of the interactive widgets: an interactable flag (and-ed with the canvas groups above), a
// pressed state, and a look for normal, pressed and disabled (a tint of the target graphic and an
// optional press scale).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    bool tintTransition = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // Under the mouse, not pressed.
    Color highlightedColor{0.9f, 0.9f, 0.95f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Local scale factor while pressed (1 keeps the size).
    float pressedScale = 1;

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // The mouse is over this control (or a part of it).
    bool IsHovered() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void ApplyLook();

private:
    bool pressed_ = false;
    int pressPointer_ = -1;
    bool scaled_ = false;
};
