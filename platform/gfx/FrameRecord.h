#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Renderer.h"

// One frame's drawing kept as a list, so that the next frame can be compared with it and only the
// parts of the screen that changed are drawn again (a retained screen: the software renderer's
// surface keeps the last frame). Comparison is per triangle: what it shows, where, and its clip.
class FrameRecord {
public:
    // Pixel box in the target's coordinates (origin top-left), x0 <= x1, y0 <= y1, ends exclusive.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
        Box Intersect(const Box& o) const;
        Box Union(const Box& o) const;
        bool Overlaps(const Box& o, int slack = 0) const;
    };
    struct Draw {
        const Texture2D* texture = nullptr;
        Box clip;
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstTriangle = 0, triangleCount = 0;
        // Of every triangle of this frame up to and including this draw's: equal hashes mean the
        // frame starts with the same drawing up to here.
        uint64_t through = 0;
    };

    // Starts recording a frame for a target of width × height.
    void Start(int width, int height);
    void SetClear(Color clear) { clear_ = clear; }
    // A draw of the triangles given by valid index triples; textureKey changes whenever the texture's
    // pixels or sampling do. Untextured triangle pairs that cover one rectangle in one colour are
    // drawn as rectangle fills (as SdlRenderer draws them), which lets the damage follow their
    // edges.
    void Add(const Texture2D* texture, uint64_t textureKey, const Box& clip, std::span<const Vertex> vertices,
             std::span<const int> indices);
    // The boxes to draw again so that the screen shows this frame, given that it shows the previous
    // one when previousOnScreen; the whole screen as one box otherwise, none when nothing changed.
    // This frame becomes the previous one.
    const std::vector<Box>& Damage(bool previousOnScreen);

    // Draws at the start of this frame that are the same as in the frame before (after Damage).
    size_t unchangedDraws() const { return unchangedDraws_; }
    // Whether the frame's first draw paints every pixel of the target opaque, so that nothing needs
    // clearing under it (after Damage).
    bool startsOpaque() const { return startsOpaque_; }
    // After Damage: whether this frame draws every triangle of the one before first, unchanged, and
    // only adds more after them (a popup opening over a still scene): the screen then already shows
    // the frame up to appendedFrom(), the first new triangle.
    bool appendedOnly() const { return appendedOnly_; }
    size_t appendedFrom() const { return appendedFrom_; }
    Color clear() const { return clear_; }
    const std::vector<Draw>& draws() const { return draws_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Three per triangle, relative to the draw's first vertex.
    const std::vector<int>& indices() const { return indices_; }
    const Box& triangleBounds(size_t triangle) const { return bounds_[triangle]; }

private:
    // A rectangle fill of one colour: the pixels it paints (clip applied), its colour (8 bits a
    // channel, alpha lowest) and its first triangle.
    struct Fill {
        Box box;
        uint32_t rgba = 0;
        size_t first = 0;
        bool opaque() const { return (rgba & 0xff) == 0xff; }
    };
    void AddDamage(Box box);
    // The pixels triangle i (or its fill, from its first half) may have changed, less what opaque
    // fills after it cover in both frames.
    void AddChanged(size_t i);
    // The box, less what the opaque fills from triangle `from` on cover in both frames.
    void AddUncovered(Box box, size_t from);
    // Triangle i of this frame's counterpart in the frame before, or kNone (added this frame).
    static constexpr size_t kNone = ~size_t{0};
    size_t PrevOf(size_t i) const;

    int width_ = 0, height_ = 0;
    Color clear_ = Color::black();
    std::vector<Draw> draws_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint64_t> hashes_;
    std::vector<Box> bounds_;
    // Per triangle: what it shows wherever it is (texture, clip, colours but not their alpha), to
    // line frames up when triangles were added or dropped.
    std::vector<uint64_t> looks_;
    // Per triangle: the fill it is half of, or -1.
    std::vector<int> fillOf_;
    std::vector<Fill> fills_;
    // Opaque fills, by their first triangle, in drawing order.
    std::vector<size_t> opaque_;
    // The frame before, as far as comparing needs it.
    int prevWidth_ = -1, prevHeight_ = -1;
    Color prevClear_ = Color::black();
    std::vector<uint64_t> prevHashes_;
    std::vector<Box> prevBounds_;
    std::vector<uint64_t> prevLooks_;
    std::vector<int> prevFillOf_;
    std::vector<Fill> prevFills_;
    std::vector<Box> damage_;
    std::vector<Box> parts_, pieces_;
    // How this frame's triangles line up with the last one's: the same up to split_, then shifted
    // by shift_ (triangles added, or dropped when negative, at split_).
    size_t split_ = 0;
    long shift_ = 0;
    size_t unchangedDraws_ = 0;
    bool startsOpaque_ = false;
    bool appendedOnly_ = false;
    size_t appendedFrom_ = 0;
};
