#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace SdlColor {
// A colour channel (0..1) as SDL's 0..255.
inline Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace SdlColor
