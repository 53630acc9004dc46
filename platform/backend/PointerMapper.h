#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Math.h"

// Turns window pointer positions into screen pixels (origin bottom-left, y up) and SDL's finger
// ids into small finger numbers: the mouse is 0, touch fingers take the lowest free number from 1.
class PointerMapper {
public:
    // Window size in points and drawable size in pixels (they differ on high-density displays).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    Vector2 FromWindow(float x, float y) const;
    // Touch positions are fractions of the window, from its top-left corner.
    Vector2 FromTouch(float nx, float ny) const;

    int FingerDown(int64_t deviceFinger);
    // The finger's number, or -1 when it is not down.
    int Finger(int64_t deviceFinger) const;
    void FingerUp(int64_t deviceFinger);
    // Forgets every finger (focus lost); returns the numbers that were down.
    std::vector<int> ReleaseAll();

private:
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<int64_t, int> fingers_;
};
