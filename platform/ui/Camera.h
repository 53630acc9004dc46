#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The camera of a UI layer. World space is screen pixels, so the camera maps world x/y straight onto
// the screen; viewport coordinates run 0..1 across and up the screen. z passes through unchanged.
class Camera : public Component {
public:
    float depth = 0;

    Vector3 WorldToScreenPoint(Vector3 world) const { return world; }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return screen; }
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return WorldToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return ViewportToWorldPoint(viewport); }
    // The screen rectangle in pixels the camera draws into.
    Rect pixelRect() const;
};
