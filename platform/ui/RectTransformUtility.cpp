/*
 * Maps screen points into a rectangle's local space by inverting its world matrix, and world
 * points back to the screen; the hit test builds on the first and compares with rect().
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!rt) return false;
    const Matrix2D m = rt->localToWorldMatrix();
    // A matrix with no area has no inverse, so this test comes before Inverse(), and localPoint is
    // left as it was.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    const Vector3 world = camera ? camera->ScreenToWorldPoint(Vector3(screenPoint)) : Vector3(screenPoint);
    localPoint = m.Inverse().MultiplyPoint({world.x, world.y});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) return false;
    const Rect r = rt->rect();
    // Points on the edges count as inside.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}
