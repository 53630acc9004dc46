/*
 * Turns anchors, pivot, size and scale into rectangles, positions and matrices. Nothing is cached:
 * each query walks up through SpaceParent, so a changed field shows in the next call, and deep
 * hierarchies pay for the walk again. The walk ends at a root canvas or at an object without a
 * parent, whose parent rectangle counts as empty. The setters work backwards and store only
 * anchoredPosition, sizeDelta and positionZ, leaving the anchors alone except in StretchToParent
 * and Place.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

RectTransform* RectTransform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

const RectTransform* RectTransform::SpaceParent() const {
    return canvasRoot_ ? nullptr : parent();
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = SpaceParent();
    return p ? LayoutSpace(p->rect()) : Rect{};
}

Vector2 RectTransform::ParentSizeSpan() const {
    const Rect pr = ParentRect();
    return {pr.width * (anchorMax.x - anchorMin.x), pr.height * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    return RectInParent(ParentRect());
}

// Returns a reference to either the argument or the root canvas's member, so the argument must
// outlive the result. ParentRect has often applied this already; a second pass picks the same
// screen rectangle again.
const Rect& RectTransform::LayoutSpace(const Rect& parentRect) const {
    if (!fillsScreen) return parentRect;
    const RectTransform* p = SpaceParent();
    return p && p->canvasRoot_ ? p->screenRect_ : parentRect;
}

Rect RectTransform::RectInParent(const Rect& parentRect) const {
    const Rect& pr = LayoutSpace(parentRect);
    const float w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

namespace {
Vector2 PivotInParent(const RectTransform& rt, const Rect& pr) {
    const float ax = rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x;
    const float ay = rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y;
    return {pr.x + pr.width * ax + rt.anchoredPosition.x, pr.y + pr.height * ay + rt.anchoredPosition.y};
}
}  // namespace

Vector3 RectTransform::localPosition() const {
    const Vector2 p = PivotInParent(*this, ParentRect());
    return {p.x, p.y, positionZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 cur = localPosition();
    // Moves by the difference, which leaves the anchors and the size as they are.
    anchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    positionZ = p.z;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}
// Only the lower-left edges move: the size shrinks by d and the pivot shifts by its share, so
// offsetMax stays put. With pivot 0.5, sizeDelta 100 and position 0, changing -50 to -30 gives
// size 80 and position 10, and the far edge is still at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Stretched anchors already contribute the span. A span of 400 and a wanted size of 300 store
    // -100.
    const Vector2 span = ParentSizeSpan();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - span.x;
    else
        sizeDelta.y = size - span.y;
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    anchoredPosition = position;
}

Matrix2D RectTransform::LocalMatrix(const Rect& parentRect) const {
    return Matrix2D::TRS(PivotInParent(*this, LayoutSpace(parentRect)), localRotationZ,
                         {localScale.x, localScale.y});
}

// The product applies this object's matrix first, then the ancestors' outwards. par->rect() is
// needed because the anchors are resolved against it.
Matrix2D RectTransform::localToWorldMatrix() const {
    const RectTransform* par = SpaceParent();
    if (!par) return LocalMatrix(Rect{});
    return par->localToWorldMatrix() * LocalMatrix(par->rect());
}

Vector2 RectTransform::TransformPoint(Vector2 local) const {
    return localToWorldMatrix().MultiplyPoint(local);
}

// A zero scale here or in an ancestor makes the inverse all zeros, so every point lands on the
// pivot.
Vector2 RectTransform::InverseTransformPoint(Vector2 world) const {
    return localToWorldMatrix().Inverse().MultiplyPoint(world);
}

Vector3 RectTransform::position() const {
    const Vector2 w = localToWorldMatrix().MultiplyPoint({0, 0});
    return {w.x, w.y, positionZ};
}

void RectTransform::SetPosition(Vector3 worldPos) {
    // localPosition is measured in the parent's space, so x and y are converted first; z is stored
    // as given, as position() reads it back.
    const RectTransform* par = SpaceParent();
    const Vector2 local =
        par ? par->InverseTransformPoint({worldPos.x, worldPos.y}) : Vector2{worldPos.x, worldPos.y};
    SetLocalPosition({local.x, local.y, worldPos.z});
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3{r.xMin(), r.yMin()};
    corners[1] = Vector3{r.xMin(), r.yMax()};
    corners[2] = Vector3{r.xMax(), r.yMax()};
    corners[3] = Vector3{r.xMax(), r.yMin()};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Matrix2D m = localToWorldMatrix();
    const Vector2 pts[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = m.MultiplyPoint(pts[i]);
        corners[i] = Vector3{w.x, w.y, positionZ};
    }
}

// Multiplies the scales alone and leaves rotation out.
Vector2 RectTransform::lossyScale() const {
    Vector2 s{localScale.x, localScale.y};
    for (const RectTransform* p = SpaceParent(); p; p = p->SpaceParent())
        s = Vector2::Scale(s, {p->localScale.x, p->localScale.y});
    return s;
}
