#pragma once
#include "platform/core/Math.h"

class Camera;
class RectTransform;

// Conversions between screen pixels and a rectangle's local space, through a layer's camera (none
// means world space is the screen, as for an overlay canvas).
class RectTransformUtility {
public:
    // False when the rectangle is collapsed (a zero scale) and nothing maps into it.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};
