#include "tiles/ColorUtils.h"

#include <algorithm>
#include <array>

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
