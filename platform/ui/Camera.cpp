/*
 * Converts between pixels and 0..1 coordinates using the screen size read at each call: on a
 * screen 800 pixels wide, x 400 becomes 0.5 and back.
 */
#include "platform/ui/Camera.h"

#include "platform/core/Screen.h"

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return {world.x / static_cast<float>(Screen::width()), world.y / static_cast<float>(Screen::height()),
            world.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(Screen::width()),
            viewport.y * static_cast<float>(Screen::height()), viewport.z};
}

Rect Camera::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
