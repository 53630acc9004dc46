/*
 * Tracks the one pointer that presses the control and shows its state as a tint and a scale. The
 * handlers finish with ApplyLook, and LateUpdate repeats it because hovering and canvas group
 * changes make no call here.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    pressPointer_ = e.pointerId;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Only the pointer that began the press can end it.
    if (!pressed_ || e.pointerId != pressPointer_) return;
    pressed_ = false;
    pressPointer_ = -1;
    ApplyLook();
}

void Selectable::OnDisable() {
    // Cleared before ApplyLook, so that the press scale is taken back now.
    pressed_ = false;
    pressPointer_ = -1;
    ApplyLook();
}

void Selectable::LateUpdate() {
    ApplyLook();
}

bool Selectable::IsHovered() const {
    for (const GameObject* o = UIEventSystem::Get().hovered(); o; o = o->parent())
        if (o == gameObject()) return true;
    return false;
}

void Selectable::ApplyLook() {
    const bool usable = IsInteractable();
    if (Graphic* g = targetGraphic.get(); g && tintTransition)
        g->tint = !usable       ? disabledColor
                  : pressed_    ? pressedColor
                  : IsHovered() ? highlightedColor
                                : normalColor;
    const bool wantScaled = pressed_ && usable && pressedScale != 1;
    if (wantScaled != scaled_) {
        RectTransform* rt = transform();
        // The scale is multiplied and later divided, not restored from a copy, so other changes to
        // localScale survive. pressedScale must therefore be nonzero and stay the same during a
        // press.
        const float k = wantScaled ? pressedScale : 1.0f / pressedScale;
        rt->localScale = {rt->localScale.x * k, rt->localScale.y * k, rt->localScale.z};
        scaled_ = wantScaled;
    }
}
