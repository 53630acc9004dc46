#pragma once
#include <algorithm>
#include <cstdlib>

#include "platform/gfx/Texture2D.h"

// The largest difference of any colour channel between two pictures of the same size (alpha is
// not compared: screens are opaque).
inline int MaxDifference(const Texture2D& a, const Texture2D& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}
