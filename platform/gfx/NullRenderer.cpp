/*
 * Stands in for a renderer without drawing anything: it keeps a size, a clip stack and the last
 * clear colour, and counts the triangles it is given. BeginFrame drops leftover clips and resets
 * the counts, so counts cover one frame. Both ReadPixels forms answer with the clear colour,
 * whatever was drawn.
 */
#include <algorithm>

#include "platform/gfx/Renderer.h"

NullRenderer::NullRenderer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

NullRenderer::~NullRenderer() {
    // Otherwise Current() would go on pointing at a destroyed renderer.
    if (Current() == this) SetCurrent(nullptr);
}

void NullRenderer::SetSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void NullRenderer::BeginFrame(Color clear) {
    clear_ = clear;
    clips_.clear();
    ResetCounts();
}

void NullRenderer::DrawGeometry(const Texture2D*, std::span<const Vertex>, std::span<const int> indices) {
    CountDraw(static_cast<int>(indices.size() / 3));
}

void NullRenderer::PushClip(const Rect& screenRect) {
    clips_.push_back(screenRect);
}

void NullRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

std::shared_ptr<Texture2D> NullRenderer::ReadPixels() {
    auto texture = Texture2D::Create(width_, height_, TextureFormat::RGB24);
    texture->Fill(Color32::From(clear_));
    return texture;
}

bool NullRenderer::ReadPixels(const Rect& screenRect, Texture2D& dst, int dstX, int dstY) {
    const Color32 c = Color32::From(clear_);
    // The rectangle's position plays no part, since every pixel reads the same; its size is cut to
    // whole pixels.
    for (int y = 0; y < static_cast<int>(screenRect.height); ++y)
        for (int x = 0; x < static_cast<int>(screenRect.width); ++x) dst.SetPixel(dstX + x, dstY + y, c);
    return true;
}

bool NullRenderer::DrawLayer(Texture2D& picture, int width, int height,
                             const std::function<void(Renderer&)>& draw, bool, bool end) {
    std::vector<Rect> clips;
    // The layer starts with no clips and its own size, as the caller's clips are in another
    // coordinate space; both are put back after the callback.
    clips.swap(clips_);
    const int w = width_, h = height_;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    draw(*this);
    width_ = w;
    height_ = h;
    clips_.swap(clips);
    if (end) picture.Reinitialize(std::max(width, 1), std::max(height, 1));
    return true;
}
