#include "tiles/ColorUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

float ColorUtils::GetBrightness(Color c) {
    return std::max({0.0f, c.r, c.g, c.b});
}

Color ColorUtils::GetBrightColor(Color c) {
    return Divide(c, GetBrightness(c));
}

Color ColorUtils::GetReverseColor(Color c) {
    return {1 - c.r, 1 - c.g, 1 - c.b, c.a};
}

Color ColorUtils::GetPrimaryColor(Color c) {
    const Color c1 = Divide(c, GetBrightness(c));
    const Color c2 = GetReverseColor(c1);
    const Color c3 = Divide(c2, GetBrightness(c2));
    return GetReverseColor(c3);
}

float ColorUtils::GetColorDistance(Color c) {
    // Black has no hue to place on the rim: it sits in the centre like a grey.
    if (GetBrightness(c) <= 0) return 0;
    const Color bright = Divide(c, GetBrightness(c));
    return 1 - std::min({1.0f, bright.r, bright.g, bright.b});
}

float ColorUtils::GetColorAngle(Color c) {
    const Color p = GetPrimaryColor(c);
    const std::array<float, 3> channel{p.r, p.g, p.b};
    constexpr std::array<float, 3> kAngle{0, 120, 240};
    int full = -1, partial = -1;
    for (int i = 0; i < 3; ++i) {
        // NaN (black or grey) is neither zero nor full and falls through to "no full channel".
        if (!(channel[i] != 0)) continue;
        if (channel[i] >= 1 && full < 0)
            full = i;
        else if (channel[i] > 0)
            partial = i;
    }
    if (full < 0) return 0;
    if (partial < 0) return kAngle[full];
    float a = kAngle[full], e = kAngle[partial];
    if (a == 0 && e > 180)
        a = 360;
    else if (a > 180 && e == 0)
        e = 360;
    return Mathf::Lerp(a, e, channel[partial] / (channel[full] + channel[partial]));
}

Color ColorUtils::GetColorAt(float angle, float distance) {
    // Inverts the angle rule: between a full channel at angle a and the partial channel 120° away,
    // the angle moves by 120 · x / (1 + x) for a partial channel x, so x = f / (1 - f) with f the
    // fraction of the 120° step. Each sextant has its full channel at the nearer primary.
    float h = std::fmod(angle, 360.0f);
    if (h < 0) h += 360;
    const int sextant = std::min(5, static_cast<int>(h / 60));
    const float within = h - 60.0f * static_cast<float>(sextant);
    const float f = (sextant % 2 == 0 ? within : 60 - within) / 120.0f;
    const float x = f / (1 - f);
    std::array<float, 3> p{};
    constexpr int kFull[6] = {0, 1, 1, 2, 2, 0};
    constexpr int kPartial[6] = {1, 0, 2, 1, 0, 2};
    p[kFull[sextant]] = 1;
    p[kPartial[sextant]] = x;
    // The distance is one minus the smallest channel: the primary lifted towards white.
    const float d = std::clamp(distance, 0.0f, 1.0f);
    return {1 - d * (1 - p[0]), 1 - d * (1 - p[1]), 1 - d * (1 - p[2]), 1};
}
