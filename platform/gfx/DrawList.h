#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Renderer.h"

// A renderer that keeps what is drawn into it as a list, to be drawn later into another renderer
// (moved by an offset), and tells whether two lists draw the same: the drawing of a layer that is
// shown as one picture while it stays the same.
class DrawList : public Renderer {
public:
    explicit DrawList(int width = 1, int height = 1) { SetSize(width, height); }
    void SetSize(int width, int height);
    // Forgets what was drawn.
    void Clear();

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Color) override { Clear(); }
    void DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    void EndFrame() override {}
    std::shared_ptr<Texture2D> ReadPixels() override { return nullptr; }
    bool ReadPixels(const Rect&, Texture2D&, int, int) override { return false; }
    void ClearNow(Color) override {}
    // A list keeps draws, not pixels: the picture is left transparent and draw is not run.
    bool DrawLayer(Texture2D& picture, int width, int height, const std::function<void(Renderer&)>& draw,
                   bool begin = true, bool end = true) override;

    // Draws the list into target, every position moved by offset; or only its steps first to last
    // (exclusive), under the clips in force there, so that a long list can be drawn a part a frame.
    void Replay(Renderer& target, Vector2 offset) const { Replay(target, offset, 0, steps()); }
    void Replay(Renderer& target, Vector2 offset, size_t first, size_t last) const;
    size_t steps() const { return steps_.size(); }
    // The step after first at which the draws from first on cover about pixels (at least one step).
    size_t StepsCovering(size_t first, double pixels) const;
    bool empty() const { return !any_; }
    // The box the drawing covers (clips applied), in this renderer's pixels; empty when nothing.
    Rect bounds() const;
    // Of the textures (and their pixel versions), triangles and clips drawn: equal lists hash alike.
    uint64_t hash() const { return hash_; }

private:
    // A draw, or a clip pushed (with the clip) or popped.
    struct Step {
        enum class Kind { Draw, PushClip, PopClip } kind = Kind::Draw;
        const Texture2D* texture = nullptr;
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;
        Rect clip;
        double area = 0;  // of the draw's bounds
    };
    void Mix(uint64_t value);
    void Mix(float value);

    int width_ = 1, height_ = 1;
    std::vector<Step> steps_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    bool any_ = false;
    uint64_t hash_ = 0;
};
