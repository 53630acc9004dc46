#pragma once
#include "platform/core/Math.h"

// A press or release delivered to a tile: which pointer (finger, mouse or lane key) and where.
struct BoardPointerEvent {
    int pointerId = 0;
    Vector2 screenPosition;
    Vector2 canvasPosition;
};
