/*
 * Keeps one process-wide clock that holds still between calls to Advance, apart from the real-time
 * reading, which asks the steady clock directly. Game time is the sum of the unpaused frame
 * lengths.
 */
#include "platform/core/Time.h"

#include <chrono>

namespace {
struct Clock {
    double time = 0;
    double delta = 0;
    double unscaledDelta = 0;
    int frame = 0;
    float fixedDelta = 0.02f;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Clock& C() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() {
    return static_cast<float>(C().delta);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDelta);
}
float Time::time() {
    return static_cast<float>(C().time);
}
double Time::timeAsDouble() {
    return C().time;
}
float Time::realtimeSinceStartup() {
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - C().start).count();
}
int Time::frameCount() {
    return C().frame;
}
float Time::fixedDeltaTime() {
    return C().fixedDelta;
}
void Time::SetFixedDeltaTime(float dt) {
    // Zero, negative and NaN steps fall back to 0.02.
    C().fixedDelta = dt > 0 ? dt : 0.02f;
}
void Time::Advance(double dt, bool paused) {
    C().unscaledDelta = dt;
    // Paused with dt 0.016, delta is 0 and time stays, yet the frame still counts.
    C().delta = paused ? 0 : dt;
    C().time += C().delta;
    ++C().frame;
}
void Time::Reset() {
    // The fixed step survives a reset; real time starts again from zero.
    const float fixed = C().fixedDelta;
    C() = Clock{};
    C().fixedDelta = fixed;
}
