#pragma once
#include "platform/core/Math.h"

// One preset swatch of the palette.
struct ColoringColorData {
    Color color;
    explicit ColoringColorData(Color c) : color(c) {}
    ColoringColorData(int r, int g, int b) : color(r / 255.0f, g / 255.0f, b / 255.0f, 1) {}
};
