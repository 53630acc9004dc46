#pragma once

// The frame clock. One consistent time per frame, advanced by the runtime.
class Time {
public:
    // The game's frame time: 0 while the world is paused.
    static float deltaTime();
    // The frame's real length, also while the world is paused.
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static int frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);

    // Runtime only.
    // The frame lasted `dt`; a paused world's clock stands still.
    static void Advance(double dt, bool paused = false);
    static void Reset();
};
