#pragma once

// The size of the drawable screen in pixels; set by the backend when the window is made or resized.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixel density relative to a 160 dpi phone screen; 1 on the desktop.
    static float dpi();
    // The width of the portrait column that holds the game's content: the whole width up to a 3:4
    // shape (a tablet held upright), narrower and centred on wider screens (a desktop monitor), so
    // rows and panels never stretch across a landscape window.
    static int columnWidth();
    static constexpr float kColumnAspect = 0.75f;
};
