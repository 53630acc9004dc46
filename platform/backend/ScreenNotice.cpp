/*
 * Keeps one line of text and the time it was shown, and works out its opacity from the caller's
 * clock at each draw, so no timer has to expire it.
 */
#include "platform/backend/ScreenNotice.h"

#include <algorithm>

#include "platform/gfx/Renderer.h"
#include "platform/gfx/TextRenderer.h"
#include "platform/gfx/Texture2D.h"

void ScreenNotice::Show(const std::string& text, double now) {
    text_ = text;
    shownAt_ = now;
    // Draw reuses the texture while the font size is unchanged, so without this the previous text
    // would stay.
    rendered_.reset();
}

float ScreenNotice::Opacity(double now) const {
    if (shownAt_ < 0 || now < shownAt_) return 0;
    const double left = kSeconds - (now - shownAt_);
    if (left <= 0) return 0;
    // Full until the last kFadeSeconds: 2.3 s after Show, 0.2 s are left, giving 0.2 / 0.4 = 0.5.
    return static_cast<float>(std::min(1.0, left / kFadeSeconds));
}

void ScreenNotice::Draw(Renderer& renderer, double now) {
    const float alpha = Opacity(now);
    if (alpha <= 0) return;
    TextStyle style;
    style.fontSize = std::max(14, renderer.height() / 48);
    // Rendered once per notice (and again only if the window's height changes the size).
    if (!rendered_ || renderedSize_ != style.fontSize) {
        rendered_ = TextRenderer::Render(text_, style);
        renderedSize_ = style.fontSize;
    }
    if (!rendered_) return;
    const float pad = static_cast<float>(style.fontSize) / 2;
    const float w = static_cast<float>(rendered_->width()), h = static_cast<float>(rendered_->height());
    const float x = (static_cast<float>(renderer.width()) - w) / 2;
    const float top = static_cast<float>(renderer.height()) - pad;
    // The plate ends one pad below the window's top edge, and the text sits a further pad inside
    // it.
    renderer.DrawQuad(nullptr, Rect(x - pad, top - h - 2 * pad, w + 2 * pad, h + 2 * pad),
                      Color(0.05f, 0.03f, 0.13f, 0.85f * alpha));
    renderer.DrawQuad(rendered_.get(), Rect(x, top - h - pad, w, h), Color(1, 1, 1, alpha));
}
