/*
 * Turns a string into a textured quad: glyphs are rendered to a texture in screen pixels, and the
 * quad is sized in canvas units by dividing by the pixel scale. StyleAt does the conversion to
 * pixels for measuring, best fit and rendering alike, so they agree on sizes. OnPopulateMesh
 * settles the font size, renders again only if the texture is absent or the text or style changed,
 * then appends two triangles.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

TextStyle Text::StyleAt(int size, float pixelScale, const Rect& rect) const {
    TextStyle s;
    s.font = font;
    s.bold = bold;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    // Rounded to whole pixels and kept at 1 or more: size 32 at scale 1.5 gives 48, while 10 at
    // 0.04 rounds to 0 and becomes 1.
    s.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelScale)));
    // A wrap width of 0 means no wrapping, so a wrapped text in an empty rectangle gets 1 instead.
    s.wrapWidth = horizontalOverflow == WrapMode::Wrap ? std::max(1.0f, rect.width * pixelScale) : 0.0f;
    return s;
}

int Text::BestFitSize(const Rect& rect, float px) {
    const TextStyle key = StyleAt(fontSize, px, rect);
    const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int hi = std::max(lo, resizeTextMaxSize);
    if (text == fitText_ && key == fitStyle_ && fitRect_ == rect.size() && fitMin_ == lo && fitMax_ == hi)
        return fitResult_;
    auto fits = [&](int size) {
        const Vector2 m = TextRenderer::Measure(text, StyleAt(size, px, rect));
        return m.x <= rect.width * px + 0.5f && m.y <= rect.height * px + 0.5f;
    };
    int best = lo;
    // Binary search, which relies on larger sizes not fitting once a smaller one fails. For 10 to
    // 40 it tries 25 first and, if that fits, goes on with 26 to 40. If nothing fits, the result
    // stays at the smallest size.
    int a = lo, b = hi;
    while (a <= b) {
        const int mid = (a + b) / 2;
        if (fits(mid)) {
            best = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    fitText_ = text;
    fitStyle_ = key;
    fitRect_ = rect.size();
    fitMin_ = lo;
    fitMax_ = hi;
    fitResult_ = best;
    return best;
}

void Text::OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) {
    const float px = context.pixelScale > 0 ? context.pixelScale : 1.0f;
    if (text.empty()) {
        texture_.reset();
        renderedText_.clear();
        return;
    }
    appliedSize_ = resizeTextForBestFit ? BestFitSize(rect, px) : fontSize;
    const TextStyle style = StyleAt(appliedSize_, px, rect);
    if (!texture_ || text != renderedText_ || !(style == renderedStyle_)) {
        texture_ = TextRenderer::Render(text, style);
        renderedText_ = text;
        renderedStyle_ = style;
    }
    if (!texture_) return;
    const Vector2 size{static_cast<float>(texture_->width()) / px,
                       static_cast<float>(texture_->height()) / px};
    const Rect p = TextRenderer::PlaceInRect(size, rect, alignment);
    const Color32 c = Color32::From(color);
    const UIVertex tl{{p.xMin(), p.yMax()}, c, {0, 1}};
    const UIVertex tr{{p.xMax(), p.yMax()}, c, {1, 1}};
    const UIVertex br{{p.xMax(), p.yMin()}, c, {1, 0}};
    const UIVertex bl{{p.xMin(), p.yMin()}, c, {0, 0}};
    out.push_back(tl);
    out.push_back(tr);
    out.push_back(br);
    out.push_back(br);
    out.push_back(bl);
    out.push_back(tl);
}

Vector2 Text::preferredSize() const {
    if (text.empty()) return {};
    const Canvas* c = canvas();
    const float px = c ? c->scaleFactor() : 1.0f;
    TextStyle s = StyleAt(fontSize, px, Rect{});
    s.wrapWidth = 0;
    const Vector2 m = TextRenderer::Measure(text, s);
    return m / px;
}
