#pragma once
#include <span>
#include <vector>

#include "platform/gfx/Renderer.h"

// Triangles whose texture coordinates leave 0..1 are cut along the texture's edges so that each
// piece lies in one copy of the texture; Repeat pieces are shifted back into 0..1, Clamp pieces are
// clamped to the edge. Draw backends that clamp coordinates then show tiling and edge stretching.
class UvTiling {
public:
    // Whether any used vertex has a coordinate outside 0..1.
    static bool NeedsSplit(std::span<const Vertex> vertices, std::span<const int> indices);
    // Appends the pieces as an indexed triangle list; invalid indices are skipped. Gives up (adds
    // nothing more) once maxTriangles pieces were made, to bound absurd repeat counts.
    static void Split(std::span<const Vertex> vertices, std::span<const int> indices, bool repeat,
                      std::vector<Vertex>& outVertices, std::vector<int>& outIndices,
                      int maxTriangles = 65536);
};
