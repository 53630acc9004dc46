/*
 * Averages the gaps between frames over short windows into a label; Draw shows the last finished
 * window's text.
 */
#include "platform/backend/FrameStats.h"

#include <algorithm>
#include <cstdio>

#include "platform/gfx/Renderer.h"
#include "platform/gfx/TextRenderer.h"

void FrameStats::Tick(double now) {
    if (last_ >= 0) worst_ = std::max(worst_, now - last_);
    last_ = now;
    // The first frame only opens the window, so frames_ counts gaps: 15 in 0.25 s give 60 fps and
    // 16.7 ms.
    if (windowStart_ < 0) {
        windowStart_ = now;
        return;
    }
    ++frames_;
    const double elapsed = now - windowStart_;
    if (elapsed < kWindow) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (worst %.1f)", frames_ / elapsed,
                  elapsed * 1000 / frames_, worst_ * 1000);
    label_ = text;
    // The closing frame also opens the next window, so no gap goes uncounted.
    windowStart_ = now;
    frames_ = 0;
    worst_ = 0;
}

void FrameStats::Draw(Renderer& renderer) const {
    if (label_.empty()) return;
    TextStyle style;
    style.fontSize = std::max(14, renderer.height() / 60);
    const auto text = TextRenderer::Render(label_, style);
    if (!text) return;
    const float pad = static_cast<float>(style.fontSize) / 3;
    const float w = static_cast<float>(text->width()), h = static_cast<float>(text->height());
    const float top = static_cast<float>(renderer.height());
    // y runs up, so the plate hangs from the top edge.
    renderer.DrawQuad(nullptr, Rect(0, top - h - 2 * pad, w + 2 * pad, h + 2 * pad), Color(0, 0, 0, 0.6f));
    renderer.DrawQuad(text.get(), Rect(pad, top - h - pad, w, h), Color(0.6f, 1, 0.6f, 1));
}
