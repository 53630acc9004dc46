#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/TextShaping.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

TextStyle Text::StyleAt(int size, float pixelScale, const Rect& rect) const {
    TextStyle s;
    s.font = font;
    s.bold = bold;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelScale)));
    s.wrapWidth = horizontalOverflow == WrapMode::Wrap ? std::max(1.0f, rect.width * pixelScale) : 0.0f;
    return s;
}

int Text::BestFitSize(const Rect& rect, float px) {
    const TextStyle key = StyleAt(fontSize, px, rect);
    const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int hi = std::max(lo, resizeTextMaxSize);
    if (text == fitText_ && key == fitStyle_ && fitRect_ == rect.size() && fitMin_ == lo && fitMax_ == hi)
        return fitResult_;
    const float maxWidth = rect.width * px + 0.5f, maxHeight = rect.height * px + 0.5f;
    auto measure = [&](int size) { return TextRenderer::Measure(text, StyleAt(size, px, rect)); };
    auto fits = [&](int size) {
        const Vector2 m = measure(size);
        return m.x <= maxWidth && m.y <= maxHeight;
    };
    // A text's extent grows about in proportion to its size, so the largest size's extent gives a
    // guess that is usually right or one off; the search gallops out from it and halves the last
    // step, which stays correct where wrapping makes growth uneven. Every measure of a new size
    // reloads the face's glyphs, so this takes two or three measures where halving the whole range
    // would take six.
    int best = lo;
    const Vector2 largest = measure(hi);
    if (largest.x <= maxWidth && largest.y <= maxHeight) {
        best = hi;
    } else {
        float scale = 1;
        if (largest.x > maxWidth) scale = std::min(scale, maxWidth / largest.x);
        if (largest.y > maxHeight) scale = std::min(scale, maxHeight / largest.y);
        const int guess = std::clamp(static_cast<int>(static_cast<float>(hi) * scale), lo, hi - 1);
        // fitting: the largest size known to fit (or lo - 1); failing: the smallest known not to.
        int fitting = lo - 1, failing = hi;
        if (fits(guess)) {
            fitting = guess;
            for (int step = 1; fitting + step < failing; step *= 2) {
                if (!fits(fitting + step)) {
                    failing = fitting + step;
                    break;
                }
                fitting += step;
            }
        } else {
            failing = guess;
            for (int step = 1; failing - step > fitting; step *= 2) {
                if (fits(failing - step)) {
                    fitting = failing - step;
                    break;
                }
                failing -= step;
            }
        }
        while (failing - fitting > 1) {
            const int mid = fitting + (failing - fitting) / 2;
            if (fits(mid))
                fitting = mid;
            else
                failing = mid;
        }
        best = std::max(lo, fitting);
    }
    fitText_ = text;
    fitStyle_ = key;
    fitRect_ = rect.size();
    fitMin_ = lo;
    fitMax_ = hi;
    fitResult_ = best;
    return best;
}

const std::string& Text::Shortened(const TextStyle& style, float maxWidth) {
    if (text == cutFor_ && style == cutStyle_ && maxWidth == cutWidth_) return cut_;
    cutFor_ = text;
    cutStyle_ = style;
    cutWidth_ = maxWidth;
    cut_ = text;
    if (text.find('\n') != std::string::npos || TextRenderer::Measure(text, style).x <= maxWidth) return cut_;
    // The longest run of whole characters (a letter with its marks) that fits with the ellipsis.
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        i += std::max<size_t>(1, TextShaping::ClusterLength(text, i));
        ends.push_back(i);
    }
    auto candidate = [&](size_t count) {
        std::string s = text.substr(0, count == 0 ? 0 : ends[count - 1]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + "\u2026";
    };
    size_t lo = 0, hi = ends.size();  // lo characters fit; hi do not
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (TextRenderer::Measure(candidate(mid), style).x <= maxWidth)
            lo = mid;
        else
            hi = mid;
    }
    cut_ = candidate(lo);
    return cut_;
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
    const bool cut = ellipsis && horizontalOverflow == WrapMode::Overflow;
    const std::string& shown = cut ? Shortened(style, rect.width * px + 0.5f) : text;
    if (!texture_ || shown != renderedText_ || !(style == renderedStyle_)) {
        texture_ = TextRenderer::Render(shown, style);
        renderedText_ = shown;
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
