#include "platform/gfx/QuadBlits.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEpsilon = 1e-4f;

// One stretch of a rectangle along one axis, showing texels [texLo, texHi) of that axis.
struct Segment {
    float dstA, dstB;  // screen range, dstA < dstB
    int texLo, texHi;
    bool flip;  // texels run against the axis
};

// Adds the texels between texture positions texA < texB (in texels) that land on screen through
// screenAt. Cut-off end texels become their own one-texel copies over just their visible part,
// because SDL's scaled copies cannot start or end inside a texel.
template <typename ScreenAt>
void AddTexels(float texA, float texB, int n, bool flip, const ScreenAt& screenAt,
               std::vector<Segment>& out) {
    auto add = [&](float ta, float tb, int lo, int hi) {
        const float sa = screenAt(ta), sb = screenAt(tb);
        if (std::fabs(sb - sa) < 1e-6f) return;
        out.push_back(
            {std::min(sa, sb), std::max(sa, sb), std::clamp(lo, 0, n - 1), std::clamp(hi, 1, n), flip});
    };
    const int first = static_cast<int>(std::floor(texA + kEpsilon));
    const int last = static_cast<int>(std::ceil(texB - kEpsilon));  // one past the last texel
    if (last - first <= 1) {
        add(texA, texB, first, first + 1);
        return;
    }
    const int wholeLo = static_cast<int>(std::ceil(texA - kEpsilon));
    const int wholeHi = static_cast<int>(std::floor(texB + kEpsilon));
    if (wholeLo > first) add(texA, static_cast<float>(wholeLo), first, first + 1);
    if (wholeHi > wholeLo) add(static_cast<float>(wholeLo), static_cast<float>(wholeHi), wholeLo, wholeHi);
    if (last > wholeHi) add(static_cast<float>(wholeHi), texB, wholeHi, wholeHi + 1);
}

// Splits [a, b] of one screen axis, whose texture coordinate runs from ta to tb, into segments
// that each lie inside one copy of a texture of n texels. Segments come in screen order when the
// texture runs along the axis and in reverse order otherwise; order does not matter for drawing.
void Segments(float a, float b, float ta, float tb, int n, bool repeat, std::vector<Segment>& out) {
    out.clear();
    const float lo = std::min(ta, tb), hi = std::max(ta, tb);
    if (hi - lo < 1e-7f) {
        // Constant coordinate: one texel stretched over the whole range.
        float t = ta;
        if (repeat) t -= std::floor(t);
        const int texel = std::clamp(static_cast<int>(std::floor(t * n)), 0, n - 1);
        out.push_back({a, b, texel, texel + 1, false});
        return;
    }
    // The cuts, in order: lo, the whole coordinates inside (lo, hi) when repeating (0 and 1
    // otherwise), hi. Walked rather than stored, since every copy of every frame comes through here.
    float candidate = repeat ? std::floor(lo) + 1 : 0.0f;
    auto nextCut = [&] {
        for (; candidate < hi - kEpsilon && (repeat || candidate <= 1); candidate += 1)
            if (candidate > lo + kEpsilon) return candidate++;
        return hi;
    };
    const float pixelsPerUnit = (b - a) / (tb - ta);  // negative when the texture runs backwards
    const bool flip = tb < ta;
    for (float ua = lo, ub = nextCut();; ua = ub, ub = nextCut()) {
        const float mid = (ua + ub) / 2;
        if (!repeat && (mid < 0 || mid > 1)) {
            const int texel = mid < 0 ? 0 : n - 1;  // the edge texel, stretched
            const float sa = a + (ua - ta) * pixelsPerUnit, sb = a + (ub - ta) * pixelsPerUnit;
            out.push_back({std::min(sa, sb), std::max(sa, sb), texel, texel + 1, false});
        } else {
            const float shift = repeat ? std::floor(mid) : 0.0f;
            // Screen position of a texture position given in texels of this copy.
            auto screenAt = [&](float texel) { return a + (texel / n + shift - ta) * pixelsPerUnit; };
            AddTexels((ua - shift) * n, (ub - shift) * n, n, flip, screenAt, out);
        }
        if (ub == hi) break;
    }
}

int CornerOf(const Vertex& v, const RectQuad& q) {
    return (v.position.x == q.x1 ? 1 : 0) + (v.position.y == q.y1 ? 2 : 0);
}
}  // namespace

bool QuadBlits::Match(std::span<const Vertex> vertices, const int* idx, bool textured, RectQuad& out) {
    const Vertex& first = vertices[idx[0]];
    float xs[2] = {first.position.x, first.position.x}, ys[2] = {first.position.y, first.position.y};
    for (int i = 0; i < 6; ++i) {
        const Vertex& v = vertices[idx[i]];
        if (!(v.color == first.color)) return false;
        xs[0] = std::min(xs[0], v.position.x);
        xs[1] = std::max(xs[1], v.position.x);
        ys[0] = std::min(ys[0], v.position.y);
        ys[1] = std::max(ys[1], v.position.y);
    }
    if (!(xs[0] < xs[1]) || !(ys[0] < ys[1])) return false;
    out.x0 = xs[0];
    out.x1 = xs[1];
    out.y0 = ys[0];
    out.y1 = ys[1];
    out.color = first.color;
    // Every vertex must sit on a corner, and each corner must carry one texture coordinate that
    // varies along its own axis only.
    bool seen[4] = {false, false, false, false};
    Vector2 uv[4];
    int missing[2] = {0 + 1 + 2 + 3, 0 + 1 + 2 + 3};
    for (int t = 0; t < 2; ++t) {
        bool inTriangle[4] = {false, false, false, false};
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = vertices[idx[t * 3 + k]];
            if ((v.position.x != out.x0 && v.position.x != out.x1) ||
                (v.position.y != out.y0 && v.position.y != out.y1))
                return false;
            const int c = CornerOf(v, out);
            if (inTriangle[c]) return false;
            inTriangle[c] = true;
            missing[t] -= c;
            const Vector2 coord = textured ? v.uv : Vector2();
            if (seen[c] && !(uv[c] == coord)) return false;
            seen[c] = true;
            uv[c] = coord;
        }
    }
    // The two triangles must leave out opposite corners (0 and 3, or 1 and 2) to cover the rectangle.
    if (missing[0] + missing[1] != 3 || missing[0] == missing[1]) return false;
    if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[2].x || uv[1].x != uv[3].x) return false;
    out.u0 = uv[0].x;
    out.v0 = uv[0].y;
    out.u1 = uv[3].x;
    out.v1 = uv[3].y;
    return true;
}

void QuadBlits::Plan(const RectQuad& q, int w, int h, bool repeat, std::vector<TexelBlit>& out,
                     size_t maxBlits) {
    if (w <= 0 || h <= 0) return;
    // Kept from call to call: a frame plans hundreds of copies.
    thread_local std::vector<Segment> across, up;
    Segments(q.x0, q.x1, q.u0, q.u1, w, repeat, across);
    Segments(q.y0, q.y1, q.v0, q.v1, h, repeat, up);
    for (const Segment& sy : up) {
        for (const Segment& sx : across) {
            if (out.size() >= maxBlits) return;
            TexelBlit b;
            b.sx = sx.texLo;
            b.sw = sx.texHi - sx.texLo;
            // Texture rows are counted from the bottom here and from the top by SDL.
            b.sy = h - sy.texHi;
            b.sh = sy.texHi - sy.texLo;
            b.dst = Rect(sx.dstA, sy.dstA, sx.dstB - sx.dstA, sy.dstB - sy.dstA);
            b.flipX = sx.flip;
            b.flipY = sy.flip;
            out.push_back(b);
        }
    }
}
