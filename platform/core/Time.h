#pragma once

// The frame clock. One consistent time per frame, advanced by the runtime.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime() { return deltaTime(); }
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);

    // Runtime only.
    static void Advance(double dt);
    static void Reset();
};
