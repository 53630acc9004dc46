#pragma once
#include <span>
#include <vector>

#include "platform/gfx/Renderer.h"

// An axis-aligned rectangle of one colour whose texture coordinates run along its axes; the common
// case (images, sprites, text, tiles) that is drawn as texture copies rather than triangles.
struct RectQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, y up, x0 < x1, y0 < y1
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // coordinates at (x0, y0) and (x1, y1)
    Color color;
};

// One texture copy: whole texels of the texture (rows counted from the top, as SDL does) onto a
// screen rectangle.
struct TexelBlit {
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Rect dst;
    bool flipX = false;
    bool flipY = false;
};

// Copies are exact where the software triangle filler maps texture coordinates to whole texels
// at the corners only, which distorts small pixel-art textures.
class QuadBlits {
public:
    // Whether the two triangles of sixIndices together cover one such rectangle (texture
    // coordinates are ignored when not textured).
    static bool Match(std::span<const Vertex> vertices, const int* sixIndices, bool textured, RectQuad& out);
    // The copies that draw the rectangle with a texture of w × h texels; coordinates outside 0..1
    // repeat or clamp to the edge. At most maxBlits copies are made.
    static void Plan(const RectQuad& quad, int w, int h, bool repeat, std::vector<TexelBlit>& out,
                     size_t maxBlits = 4096);
};
