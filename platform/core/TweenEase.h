#pragma once

// Easing curves: t in 0..1 (time) to progress (0 at 0, 1 at 1; the Back curves overshoot).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine,
};

namespace TweenEase {
float Evaluate(Ease ease, float t);
// The overshoot of the Back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
}  // namespace TweenEase
