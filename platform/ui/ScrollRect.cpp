/*
 * Scrolls the content by writing its anchoredPosition, from three sources: drags, wheel steps and
 * the per-frame spring or glide in LateUpdate. All of them share viewBounds_ and contentBounds_,
 * both in the viewport's local space. CalculateOffset only reads these, so UpdateBounds has to run
 * before it whenever something may have moved. LateUpdate also samples the velocity during a drag,
 * uses it up after the release, and reports changes through onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// Axis 0 is x, anything else y. This overload returns a reference so that the loops over both axes
// can write through it.
float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// A critically damped spring towards target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A rational approximation of exp(-x), the decay of the spring over this step.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then stops exactly
    // there with zero velocity instead of swinging past.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    RectTransform* v = viewport.get();
    return v ? v : transform();
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate record a fresh baseline without firing onValueChanged or taking a
    // velocity from an outdated position.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Goes through world space so that the scale and rotation of the content count. The result is the
// axis-aligned box around its four corners.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    const Rect vr = view->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // The content's corners seen from the viewport.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Matrix2D toView = view->worldToLocalMatrix();
    // Starts inverted, so the first corner replaces both ends.
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-mn.x, -mn.y};
    for (const Vector3& w : corners) {
        const Vector2 p = toView.MultiplyPoint({w.x, w.y});
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    const Vector2 viewSize = viewBounds_.size();
    for (int a = 0; a < 2; ++a) {
        const float size = Axis(mx, a) - Axis(mn, a);
        // With a view 400 high, content 100 high and pivot.y 1, the excess of 300 all goes below,
        // which keeps the content at the top. Afterwards the content spans at least the view on
        // both axes.
        const float excess = Axis(viewSize, a) - size;
        if (excess > 0) {
            const float pv = Axis(c->pivot, a);
            Axis(mn, a) -= excess * pv;
            Axis(mx, a) += excess * (1 - pv);
        }
    }
    contentBounds_ = {mn, mx};
}

// The correction that brings the content back to the edge after a move by delta, zero where the
// view stays covered. For a view 0..100 and content -50..150, a delta of 70 puts the left edge at
// 20 and returns -20. Content is never smaller than the view here, so a gap can open on one side
// of an axis only.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 mn = contentBounds_.min + delta;
    const Vector2 mx = contentBounds_.max + delta;
    if (horizontal) {
        if (mn.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

// Damps a pull past the edge: the result grows with `over` but stays below viewSize, and keeps its
// sign. Being 100 over in a view of 400 gives about 48.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    // An axis that is switched off keeps its present value, whatever the caller worked out.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        // Keeps contentBounds_ in step with the move for whoever reads it next.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // The first pointer owns the drag; others are ignored until it ends.
    if (!isActiveAndEnabled() || !content || dragging_) return;
    UpdateBounds();
    // From where the finger went down, so the content stays under it over the drag threshold too.
    pointerStartLocal_ = viewRect()->InverseTransformPoint(e.pressPosition);
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    const Vector2 local = viewRect()->InverseTransformPoint(e.position);
    // Computed from the start of the drag rather than by adding up steps, so rounding doesn't
    // build up and the content returns when the finger does.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // contentBounds_ describes the content where it is now, so the offset is asked for the
    // remaining move, not for the whole drag.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    // The offset has put the content on the edge. Subtracting the damped offset, which points back
    // inwards, lets it out again by the smaller distance.
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewBounds_.size();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    // velocity_ is kept, and LateUpdate carries on from it.
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // A list that scrolls one way accepts the stronger wheel direction: (3, -1) on a vertical list
    // becomes y = 3.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // A wheel step away from the user shows what lies above: the content moves down.
    delta.y *= -1;
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // A wheel has no release to spring back from, and one big turn would carry an elastic list
    // far past its end: wheel steps stop at the edges of either kind.
    if (movementType != MovementType::Unrestricted)
        position += CalculateOffset(position - content->anchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::deltaTime();
    const Vector2 offset = CalculateOffset({});
    // During a drag the handlers own the position; otherwise there is work only while the content
    // is past an edge or still moving.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = Axis(velocity_, a);
                // Position plus offset is the edge, so the spring ends exactly there. It takes
                // precedence over inertia on this axis.
                Axis(position, a) =
                    SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity, dt);
                // A spring or glide approaches rest without quite reaching it, so speeds below one
                // unit per second are cut to zero.
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, a) = speed;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135, a
                // speed of 1000 is 135 after one second however many frames that took.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Axis(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(position, a) += Axis(velocity_, a) * dt;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            UpdateBounds();
            // The glide may have run over an edge within this frame; this pulls it back before it
            // is shown.
            position += CalculateOffset(position - c->anchoredPosition);
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0 && hasPrev_) {
        // The speed comes from how far the content really moved, resistance included. Blending
        // evens out jittery input: a frame of 0.02 s counts for 0.2, one of 0.1 s or longer
        // replaces the old value. This must precede UpdatePrevData, which overwrites
        // prevPosition_.
        const Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition != prevPosition_) {
        // Read before UpdatePrevData sets hasPrev_; the first pass only records.
        const bool first = !hasPrev_;
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float contentSize = Axis(contentBounds_.size(), a);
        const float viewSize = Axis(viewBounds_.size(), a);
        const float viewMin = Axis(viewBounds_.min, a), contentMin = Axis(contentBounds_.min, a);
        // With nothing to scroll there is no range to divide by, so the answer is one of the two
        // ends. Otherwise 1000 of content in a view of 400, with 150 hidden below, gives 150 / 600
        // = 0.25. Content pulled past an edge gives values outside 0..1.
        if (contentSize <= viewSize + 0.001f)
            Axis(out, a) = viewMin > contentMin ? 1.0f : 0.0f;
        else
            Axis(out, a) = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The inverse of normalizedPosition: 0.25 with 600 hidden puts the content's lower edge 150 below
// the view's. The value isn't clamped. It writes the position directly, so it also moves an axis
// closed to dragging, and the event follows from the next LateUpdate.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    const float targetMin = Axis(viewBounds_.min, axis) - value * hidden;
    const float move = targetMin - Axis(contentBounds_.min, axis);
    if (std::fabs(move) < 0.001f) return;
    Vector2 p = c->anchoredPosition;
    Axis(p, axis) += move;
    c->anchoredPosition = p;
    UpdateBounds();
}
