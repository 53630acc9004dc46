/*
 * Keeps a value inside the range and shows it through the anchors of the fill and the handle.
 * Pointer input goes from UpdateDrag through SetNormalizedValue to Set, which redraws and notifies
 * only when the clamped value differs from the current one.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
    // Set returns early when the value stays the same, but the new range still moves its place on
    // the bar.
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // min_ may be the larger one, for a scale that runs downwards.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // With t 0.3, a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
        if (reversed())
            (axis == 0 ? mn.x : mn.y) = 1 - t;
        else
            (axis == 0 ? mx.x : mx.y) = t;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = reversed() ? 1 - t : t;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

// The parent is used because the anchors set in UpdateVisuals are fractions of it, so the value
// matches the pointer's place.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect.get(); h && h->parent()) return h->parent();
    if (RectTransform* f = fillRect.get(); f && f->parent()) return f->parent();
    return transform();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ClickRect();
    const Vector2 local = area->InverseTransformPoint(e.position);
    const Rect r = area->rect();
    const int axis = vertical() ? 1 : 0;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    float t = axis == 0 ? (local.x - r.xMin()) / size : (local.y - r.yMin()) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The value follows the pointer without waiting for the drag threshold.
    e.useDragThreshold = false;
}
