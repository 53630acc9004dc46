#pragma once
#include "platform/core/Math.h"

// Colour formulas of the colour picker.
class ColorUtils {
public:
    // The largest of r, g and b, never below zero.
    static float GetBrightness(Color c);
    // The colour divided by its brightness (all four channels).
    static Color GetBrightColor(Color c);
    static Color GetReverseColor(Color c);
    // The fully saturated, fully bright colour of the same hue.
    static Color GetPrimaryColor(Color c);
    // Saturation 0 (grey, the wheel's centre) .. 1 (a zero channel, the rim).
    static float GetColorDistance(Color c);
    // Hue in degrees, 0..360, measured from red towards green (120) and blue (240).
    static float GetColorAngle(Color c);
    // The fully bright colour the angle and distance above are read from (alpha 1): the colour the
    // wheel shows at that angle and distance from its centre, so placing and picking agree.
    static Color GetColorAt(float angle, float distance);
    static Color Divide(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
};
