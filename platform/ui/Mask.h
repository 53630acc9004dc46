#pragma once
#include "platform/core/Component.h"

// Clips the object's children to its rectangle, for drawing and for pointer hits (scroll views).
// The object's own graphic is drawn unless showMaskGraphic is false.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

// Clips the object's children to its rectangle; the lighter form with no graphic of its own.
class RectMask2D : public Component {};
