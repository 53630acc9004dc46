/*
 * Cuts triangles along texture edges so that each piece can be drawn with coordinates inside 0..1.
 * Split treats each triangle alone: CutLines picks the lines for u and then v, Cut divides the
 * current pieces at each line, and the resulting convex polygons are remapped and written as
 * triangle fans. NeedsSplit is the cheap test for whether this work is needed. Nothing is kept
 * between calls, and output is appended to the caller's vectors.
 */
#include "platform/gfx/UvTiling.h"

#include <algorithm>
#include <cmath>

namespace {
// Tolerance in texture coordinates: values a rounding error past an edge neither trigger a split
// nor produce sliver pieces.
constexpr float kEpsilon = 1e-5f;

using Polygon = std::vector<Vertex>;

// One t drives position, colour and uv together, so a new corner lies on the original edge with
// the values it had there.
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::Lerp(a.uv, b.uv, t)};
}

float Coord(const Vertex& v, int axis) {
    return axis == 0 ? v.uv.x : v.uv.y;
}

// Cuts a convex polygon along coordinate value k of one uv axis into the part below and above.
void Cut(const Polygon& poly, int axis, float k, Polygon& below, Polygon& above) {
    // The outputs are emptied first because Split reuses the same two buffers for each cut;
    // neither may be the input polygon.
    below.clear();
    above.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const float da = Coord(a, axis) - k;
        const float db = Coord(b, axis) - k;
        // A corner exactly on the line belongs to both parts, so the strict signs below add no
        // second point for it.
        if (da <= 0) below.push_back(a);
        if (da >= 0) above.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // The distances give the crossing point: da = -0.25 and db = 0.75 yield t = 0.25. Both
            // parts receive the same vertex, so no gap opens between them.
            const Vertex m = Mix(a, b, da / (da - db));
            below.push_back(m);
            above.push_back(m);
        }
    }
    // A polygon that merely touches the line leaves one or two corners on the other side, which
    // have no area.
    if (below.size() < 3) below.clear();
    if (above.size() < 3) above.clear();
}

// The cut lines of one axis over [lo, hi]: every integer for Repeat, the edges 0 and 1 for Clamp.
std::vector<float> CutLines(float lo, float hi, bool repeat) {
    std::vector<float> lines;
    if (repeat) {
        // Starts at the first integer above lo: 0.3 to 2.5 gives 1 and 2, while 0 to 1 gives no
        // line.
        for (float k = std::floor(lo) + 1; k < hi - kEpsilon; k += 1) {
            if (k > lo + kEpsilon) lines.push_back(k);
        }
    } else {
        for (float k : {0.0f, 1.0f})
            if (k > lo + kEpsilon && k < hi - kEpsilon) lines.push_back(k);
    }
    return lines;
}
}  // namespace

bool UvTiling::NeedsSplit(std::span<const Vertex> vertices, std::span<const int> indices) {
    for (int i : indices) {
        // Bad indices are passed over as in Split, and vertices that no index uses have no
        // influence.
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) continue;
        const Vector2 uv = vertices[i].uv;
        if (uv.x < -kEpsilon || uv.x > 1 + kEpsilon || uv.y < -kEpsilon || uv.y > 1 + kEpsilon) return true;
    }
    return false;
}

void UvTiling::Split(std::span<const Vertex> vertices, std::span<const int> indices, bool repeat,
                     std::vector<Vertex>& outVertices, std::vector<int>& outIndices, int maxTriangles) {
    int made = 0;
    std::vector<Polygon> pieces, next;
    Polygon below, above;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        const auto n = static_cast<int>(vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        pieces.assign(1, Polygon{vertices[ia], vertices[ib], vertices[ic]});
        // Keeps the uncut triangle, since pieces is replaced during the u cuts but the v range
        // must still cover the whole shape.
        const Polygon triangle = pieces[0];
        for (int axis = 0; axis < 2; ++axis) {
            float lo = Coord(triangle[0], axis), hi = lo;
            for (const Vertex& v : triangle) {
                lo = std::min(lo, Coord(v, axis));
                hi = std::max(hi, Coord(v, axis));
            }
            for (float k : CutLines(lo, hi, repeat)) {
                next.clear();
                for (const Polygon& p : pieces) {
                    Cut(p, axis, k, below, above);
                    if (!below.empty()) next.push_back(below);
                    if (!above.empty()) next.push_back(above);
                }
                pieces.swap(next);
                // Stops before this triangle writes anything; triangles finished earlier stay in
                // the output.
                if (static_cast<int>(pieces.size()) + made > maxTriangles) return;
            }
        }
        for (Polygon& p : pieces) {
            Vector2 centre;
            for (const Vertex& v : p) centre += v.uv;
            centre = centre / static_cast<float>(p.size());
            // The tile comes from the centre because corners can lie on its border: a piece from 1
            // to 2 has centre 1.5 and shifts by 1 to 0..1. Flooring each corner would send 2 to 0
            // and collapse the piece.
            const Vector2 shift{std::floor(centre.x), std::floor(centre.y)};
            for (Vertex& v : p) {
                if (repeat) {
                    v.uv -= shift;
                } else {
                    // A piece wholly past an edge gets that edge's coordinate at all its corners,
                    // which stretches the edge texel.
                    v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
                }
            }
            const int base = static_cast<int>(outVertices.size());
            outVertices.insert(outVertices.end(), p.begin(), p.end());
            // Fans out from the first corner, which works because the pieces are convex: four
            // corners give 0,1,2 and 0,2,3.
            for (size_t i = 1; i + 1 < p.size(); ++i) {
                outIndices.push_back(base);
                outIndices.push_back(base + static_cast<int>(i));
                outIndices.push_back(base + static_cast<int>(i) + 1);
                ++made;
            }
            // Checked after a whole piece, so a fan is not left half written.
            if (made >= maxTriangles) return;
        }
    }
}
