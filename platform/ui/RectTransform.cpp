#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"

RectTransform* RectTransform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parent();
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::ParentSizeSpan() const {
    const Rect pr = ParentRect();
    return {pr.width * (anchorMax.x - anchorMin.x), pr.height * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rect() const {
    const Vector2 span = ParentSizeSpan();
    const float w = span.x + sizeDelta.x;
    const float h = span.y + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector3 RectTransform::localPosition() const {
    const Rect pr = ParentRect();
    const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {pr.x + pr.width * ax + anchoredPosition.x, pr.y + pr.height * ay + anchoredPosition.y, positionZ};
}

void RectTransform::SetLocalPosition(Vector3 p) {
    const Vector3 cur = localPosition();
    anchoredPosition += Vector2{p.x - cur.x, p.y - cur.y};
    positionZ = p.z;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}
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

Vector2 RectTransform::TransformPoint(Vector2 local) const {
    Vector2 p{local.x * localScale.x, local.y * localScale.y};
    if (localRotationZ != 0) {
        const float a = localRotationZ * Mathf::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    const Vector3 lp = localPosition();
    p += Vector2{lp.x, lp.y};
    const RectTransform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vector2 RectTransform::InverseTransformPoint(Vector2 world) const {
    const RectTransform* par = parent();
    Vector2 p = par ? par->InverseTransformPoint(world) : world;
    const Vector3 lp = localPosition();
    p -= Vector2{lp.x, lp.y};
    if (localRotationZ != 0) {
        const float a = -localRotationZ * Mathf::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vector3 RectTransform::position() const {
    const RectTransform* par = parent();
    const Vector3 lp = localPosition();
    if (!par) return lp;
    const Vector2 w = par->TransformPoint({lp.x, lp.y});
    return {w.x, w.y, lp.z};
}

void RectTransform::SetPosition(Vector3 worldPos) {
    const RectTransform* par = parent();
    const Vector2 local = par ? par->InverseTransformPoint({worldPos.x, worldPos.y}) : Vector2{worldPos.x, worldPos.y};
    SetLocalPosition({local.x, local.y, worldPos.z});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Vector2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(pts[i]);
}

Vector2 RectTransform::lossyScale() const {
    Vector2 s{localScale.x, localScale.y};
    for (const RectTransform* p = parent(); p; p = p->parent()) s = Vector2::Scale(s, {p->localScale.x, p->localScale.y});
    return s;
}
