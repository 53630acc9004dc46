#pragma once

// The size of the drawable screen in pixels; set by the backend when the window is made or resized.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixel density relative to a 160 dpi phone screen; 1 on the desktop.
    static float dpi();
};
