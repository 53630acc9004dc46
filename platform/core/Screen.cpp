/*
 * Keeps the screen size in pixels, at least 1 each way, and derives the content column from it.
 */
#include "platform/core/Screen.h"

namespace {
int g_width = 720;
int g_height = 1280;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int w, int h) {
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}
float Screen::dpi() {
    return 160.0f;
}
int Screen::columnWidth() {
    // A 1920 by 1080 window gives 810; at 720 by 1280 the limit is 960, so 720 stays.
    const int widest = static_cast<int>(static_cast<float>(g_height) * kColumnAspect + 0.5f);
    return g_width < widest ? g_width : widest;
}
