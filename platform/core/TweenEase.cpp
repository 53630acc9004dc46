/*
 * Turns a time fraction into an eased progress with one closed formula per curve. Input is clamped
 * to 0..1, and both ends return before the switch. The Back curves can therefore leave that range
 * only in between.
 */
#include "platform/core/TweenEase.h"

#include <algorithm>
#include <cmath>

namespace TweenEase {
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The exact 1 matters: value tweens compare the progress with 1 and then set the end value
    // itself instead of an interpolated one.
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    constexpr float s = kBackOvershoot;
    constexpr float pi = 3.14159265358979f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            // At t = 0.5, u is -0.5 and the result about 1.088, so the value passes its goal
            // before settling on it.
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return 0.5f * (u * u * ((s2 + 1) * u - s2));
            }
            // The second half runs u from -1 to 0 and meets the first half at 0.5.
            const float u = 2 * t - 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(pi * t) - 1);
    }
    return t;
}
}  // namespace TweenEase
