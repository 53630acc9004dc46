/*
 * Turns a string into textured quads, either one per glyph from a shared GlyphStrip or a single
 * one for the whole rendered text. OnPopulateMesh settles the size, the shortened text and the
 * style, then emits six vertices per quad. OnMeshModified must follow it, since it uses that
 * layout to give each quad of the finished mesh its texture, which textureAt hands out. Measuring
 * is done in pixels; dividing by the pixel scale leads back to canvas units.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/TextShaping.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Converts canvas units to pixels: size 14 at scale 1.5 becomes 21.
TextStyle Text::StyleAt(int size, float pixelScale, const Rect& rect) const {
    TextStyle s;
    s.font = font;
    s.bold = bold;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * pixelScale)));
    // A wrap width of 0 means no wrapping, so a collapsed rectangle is held at 1 to keep wrapping
    // on.
    s.wrapWidth = horizontalOverflow == WrapMode::Wrap ? std::max(1.0f, rect.width * pixelScale) : 0.0f;
    return s;
}

// The largest size between the limits whose text fits the rectangle, remembered until the text,
// style, rectangle or limits change. The key is built at fontSize, since the fitted size isn't
// known yet.
int Text::BestFitSize(const Rect& rect, float px) {
    const TextStyle key = StyleAt(fontSize, px, rect);
    // Limits given the wrong way round collapse to the maximum: 40 and 20 give 20 for both.
    const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int hi = std::max(lo, resizeTextMaxSize);
    if (text == fitText_ && key == fitStyle_ && fitRect_ == rect.size() && fitMin_ == lo && fitMax_ == hi)
        return fitResult_;
    // The half pixel lets an extent that is over by a rounding error still count as fitting.
    const float maxWidth = rect.width * px + 0.5f, maxHeight = rect.height * px + 0.5f;
    auto measure = [&](int size) { return Measure(text, StyleAt(size, px, rect)); };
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
            // Steps double upwards until one fails. From a guess of 20 where 22 is the answer: 21
            // fits, 23 doesn't, and the halving below tries only 22.
            for (int step = 1; fitting + step < failing; step *= 2) {
                if (!fits(fitting + step)) {
                    failing = fitting + step;
                    break;
                }
                fitting += step;
            }
        } else {
            failing = guess;
            // The same search downwards: if 20 and 19 fail and 17 fits, only 18 is left to try.
            for (int step = 1; failing - step > fitting; step *= 2) {
                if (fits(failing - step)) {
                    fitting = failing - step;
                    break;
                }
                failing -= step;
            }
        }
        // fitting and failing close in until they are neighbours; mid lies strictly between them,
        // so each pass makes progress.
        while (failing - fitting > 1) {
            const int mid = fitting + (failing - fitting) / 2;
            if (fits(mid))
                fitting = mid;
            else
                failing = mid;
        }
        // If not even the smallest size fits, fitting is still lo - 1; the text is then drawn at
        // lo and overflows.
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

// Returns a reference to cut_, which the next call with other inputs overwrites.
const std::string& Text::Shortened(const TextStyle& style, float maxWidth) {
    if (text == cutFor_ && style == cutStyle_ && maxWidth == cutWidth_) return cut_;
    cutFor_ = text;
    cutStyle_ = style;
    cutWidth_ = maxWidth;
    cut_ = text;
    // Text with line breaks is left whole. cut_ already holds the full text, so this exit is
    // remembered too.
    if (text.find('\n') != std::string::npos || Measure(text, style).x <= maxWidth) return cut_;
    // The longest run of whole characters (a letter with its marks) that fits with the ellipsis.
    std::vector<size_t> ends;
    for (size_t i = 0; i < text.size();) {
        // At least one byte per step, so the loop ends even if a cluster length of 0 comes back.
        i += std::max<size_t>(1, TextShaping::ClusterLength(text, i));
        ends.push_back(i);
    }
    auto candidate = [&](size_t count) {
        // Spaces before the cut are dropped: six characters of "hello world" give "hello" and the
        // ellipsis, without a gap.
        std::string s = text.substr(0, count == 0 ? 0 : ends[count - 1]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + "\u2026";
    };
    size_t lo = 0, hi = ends.size();  // lo characters fit; hi do not
    // The full text was measured as too wide, which makes ends.size() a valid failing bound. Zero
    // characters are taken to fit without measuring, so a very narrow width yields the ellipsis
    // alone.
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

// A null result sends the caller to TextRenderer. glyphs and width may have been filled even then,
// so they count only with a strip.
GlyphStrip* Text::StripFor(const std::string& s, const TextStyle& style,
                           std::vector<GlyphStrip::Placed>& glyphs, int& width) {
    // One line the strip lays out as the whole text would be: no spaces to wrap at, and no wider
    // than the wrap width.
    if (s.find(' ') != std::string::npos) return nullptr;
    GlyphStrip* strip = GlyphStrip::For(style);
    if (!strip || !strip->Layout(s, glyphs, width)) return nullptr;
    return style.wrapWidth <= 0 || static_cast<float>(width) <= style.wrapWidth ? strip : nullptr;
}

Vector2 Text::Measure(const std::string& s, const TextStyle& style) {
    // Scratch storage kept between calls to avoid allocating for each measure; the placements are
    // discarded.
    thread_local std::vector<GlyphStrip::Placed> glyphs;
    int width = 0;
    if (const GlyphStrip* strip = StripFor(s, style, glyphs, width))
        return {static_cast<float>(width), static_cast<float>(strip->height())};
    return TextRenderer::Measure(s, style);
}

void Text::OnPopulateMesh(std::vector<UIVertex>& out, const Rect& rect, const MeshContext& context) {
    const float px = context.pixelScale > 0 ? context.pixelScale : 1.0f;
    strip_ = nullptr;
    if (text.empty()) {
        quads_.clear();
        renderedText_.clear();
        // Forces a new layout when text returns, even if it is the same string as before.
        laidOut_ = false;
        return;
    }
    appliedSize_ = resizeTextForBestFit ? BestFitSize(rect, px) : fontSize;
    const TextStyle style = StyleAt(appliedSize_, px, rect);
    // The ellipsis applies only to text that doesn't wrap.
    const bool cut = ellipsis && horizontalOverflow == WrapMode::Overflow;
    const std::string& shown = cut ? Shortened(style, rect.width * px + 0.5f) : text;
    if (shown != renderedText_ || !(style == renderedStyle_) || !laidOut_) {
        renderedText_ = shown;
        renderedStyle_ = style;
        // The old pictures show the old text, so they go; the quads keep their colour history. A
        // change of colour alone doesn't come through here.
        for (Quad& q : quads_) q.texture.reset();
        fromStrip_ = StripFor(shown, style, glyphs_, stripWidth_) != nullptr;
        laidOut_ = true;
    }
    strip_ = fromStrip_ ? GlyphStrip::For(style) : nullptr;
    const Vector2 size = strip_
                             ? Vector2{static_cast<float>(stripWidth_), static_cast<float>(strip_->height())}
                             : TextRenderer::Measure(shown, style);
    if (size.x <= 0 || size.y <= 0) return;
    const Rect p = TextRenderer::PlaceInRect(size / px, rect, alignment);
    const Color32 c = Color32::From(color);
    if (strip_) {
        PlaceGlyphs(out, p, px, c);
        return;
    }
    // OnMeshModified relies on this vertex order: the first of the six is a top corner and the
    // third a bottom one, which is how it reads the two ink colours.
    const UIVertex tl{{p.xMin(), p.yMax()}, c, {0, 1}};
    const UIVertex tr{{p.xMax(), p.yMax()}, c, {1, 1}};
    const UIVertex br{{p.xMax(), p.yMin()}, c, {1, 0}};
    const UIVertex bl{{p.xMin(), p.yMin()}, c, {0, 0}};
    out.insert(out.end(), {tl, tr, br, br, bl, tl});
}

void Text::PlaceGlyphs(std::vector<UIVertex>& out, const Rect& p, float px, Color32 c) const {
    const auto stripWidth = static_cast<float>(strip_->textureWidth());
    for (const GlyphStrip::Placed& g : glyphs_) {
        // Pen positions and widths are strip pixels, so they are divided by px: a pen at 30 with
        // scale 2 lies 15 units in. Each quad is as tall as the strip, and only u selects the
        // glyph: column 64, width 16 in a strip of 256 gives 0.25 to 0.3125.
        const float x0 = p.xMin() + static_cast<float>(g.penX) / px;
        const float x1 = x0 + static_cast<float>(g.width) / px;
        const float u0 = static_cast<float>(g.column) / stripWidth;
        const float u1 = static_cast<float>(g.column + g.width) / stripWidth;
        const UIVertex tl{{x0, p.yMax()}, c, {u0, 1}};
        const UIVertex tr{{x1, p.yMax()}, c, {u1, 1}};
        const UIVertex br{{x1, p.yMin()}, c, {u1, 0}};
        const UIVertex bl{{x0, p.yMin()}, c, {u0, 0}};
        out.insert(out.end(), {tl, tr, br, br, bl, tl});
    }
}

// Chooses for each quad between a texture with the colour drawn in, shown with white vertices, and
// one in the default ink that the vertex colours tint. A steady colour gets the first. A moving
// colour gets the second, whose texture stays the same while the colour changes, so an animation
// doesn't render the text on every build.
void Text::OnMeshModified(std::vector<UIVertex>& mesh) {
    // Frames a changed colour must hold before it is drawn into a texture of its own.
    constexpr int kBakeAfterBuilds = 3;
    const size_t count = mesh.size() / 6;
    const bool quadsOnly = mesh.size() % 6 == 0;
    // Effects such as Shadow add whole copies of the mesh, so there can be more quads than glyphs.
    quads_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Quad& q = quads_[i];
        UIVertex* v = &mesh[i * 6];
        const TextInk ink{v[0].color, v[2].color};
        if (ink == q.last) {
            ++q.stillBuilds;
        } else {
            // A colour seen first is drawn in (most hold still); once one moves, it waits.
            q.changing = q.texture != nullptr || q.stillBuilds > 0;
            q.stillBuilds = 0;
            q.last = ink;
        }
        // After a change the count restarts at 0, so the third further build with the same colour
        // draws it in.
        if (q.stillBuilds >= kBakeAfterBuilds) q.changing = false;
        // Leftover vertices that form no full quad, or a fully transparent end, keep the mesh on
        // tinting.
        const bool bake = quadsOnly && !q.changing && ink.top.a > 0 && ink.bottom.a > 0;
        const TextInk want = bake ? ink : TextInk{};
        if (!q.texture || !(q.drawn == want)) {
            q.texture =
                strip_ ? strip_->Texture(want) : TextRenderer::Render(renderedText_, renderedStyle_, want);
            q.drawn = want;
        }
        if (!bake) continue;
        // The colour is in the texture now; leaving it on the vertices would apply it twice.
        for (int k = 0; k < 6; ++k) v[k].color = Color32(255, 255, 255, 255);
    }
}

const Texture2D* Text::mainTexture() const {
    // Shadow puts its copies in front, so the last quad belongs to the text itself.
    return quads_.empty() ? nullptr : quads_.back().texture.get();
}

const Texture2D* Text::textureAt(size_t vertex) const {
    const size_t quad = vertex / 6;
    return quad < quads_.size() ? quads_[quad].texture.get() : mainTexture();
}

// The size at fontSize without wrapping or best fit, in canvas units; without a canvas, one unit
// counts as one pixel.
Vector2 Text::preferredSize() const {
    if (text.empty()) return {};
    const Canvas* c = canvas();
    const float px = c ? c->scaleFactor() : 1.0f;
    TextStyle s = StyleAt(fontSize, px, Rect{});
    // StyleAt turned the empty rectangle into a wrap width of 1 for wrapping text, which would
    // break it everywhere.
    s.wrapWidth = 0;
    const Vector2 m = Measure(text, s);
    return m / px;
}
