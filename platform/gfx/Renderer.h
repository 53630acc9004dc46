#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/gfx/Texture2D.h"

// One corner of a triangle: screen pixels (origin bottom-left, y up), tint, texture coordinate
// (0..1 across the texture, v up; values outside 0..1 tile a Repeat texture).
struct Vertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

// Draws textured, tinted triangles into the screen. One frame: BeginFrame, draws, (ReadPixels),
// EndFrame, then the backend presents.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Triangles given by index triples into vertices; texture none draws plain colour.
    virtual void DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // An axis-aligned quad with one colour over the uv rectangle.
    void DrawQuad(const Texture2D* texture, const Rect& screenRect, Color color,
                  const Rect& uv = Rect(0, 0, 1, 1));
    // Limits drawing to the rectangle (screen pixels) intersected with the current clip.
    virtual void PushClip(const Rect& screenRect) = 0;
    virtual void PopClip() = 0;
    virtual void EndFrame() = 0;

    // What has been drawn so far this frame, as a new RGB24 texture of the screen's size.
    // Call before the frame is presented.
    virtual std::shared_ptr<Texture2D> ReadPixels() = 0;
    // Copies the screen rectangle (pixels, origin bottom-left) into dst at (dstX, dstY); false when
    // nothing could be read.
    virtual bool ReadPixels(const Rect& screenRect, Texture2D& dst, int dstX, int dstY) = 0;
    // Draws into picture instead of the screen while draw runs (in draw's pixels, origin
    // bottom-left, no clip): picture becomes width × height, straight alpha, transparent where
    // nothing was drawn, and is then drawn like any texture. For drawing shown many times as it is,
    // moved, scaled or faded (a popup scaling in). A picture may be drawn in parts over several
    // frames: the first part with begin, the last with end, which alone fills picture; a part
    // without begin continues the last one drawn, and returns false when that one is gone (another
    // picture was begun since): the caller begins again.
    virtual bool DrawLayer(Texture2D& picture, int width, int height,
                           const std::function<void(Renderer&)>& draw, bool begin = true,
                           bool end = true) = 0;
    // Whether drawing a picture once and then the picture beats drawing what it shows every frame
    // (a renderer that scales and tints in software); a GPU does both for free.
    virtual bool layersPayOff() const { return true; }
    // Saves the current frame as a PNG file.
    bool SavePNG(const std::string& path);

    // The renderer that draws the screen: set by the backend (or a test), none before that.
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);

    // On demand, a frame is drawn only when something reads it (a screenshot, a capture, a test
    // reading pixels): whoever draws the frame hands its drawing to DeferDraw, and the clear and
    // that drawing run at the first read. Off (every frame drawn) unless the backend turns it on.
    void SetDrawOnDemand(bool onDemand) { onDemand_ = onDemand; }
    bool drawOnDemand() const { return onDemand_; }
    // Runs draw now when every frame is drawn, otherwise at the first read of this frame (until the
    // next BeginFrame; or never).
    void DeferDraw(std::function<void(Renderer&)> draw);
    // Frames whose deferred drawing ran (for tests and benchmarks).
    long deferredDrawCount() const { return deferredDraws_; }

    // Triangles and draw calls since BeginFrame (for benchmarks and tests).
    int drawCallCount() const { return drawCalls_; }
    int triangleCount() const { return triangles_; }

protected:
    void CountDraw(int triangles) {
        ++drawCalls_;
        triangles_ += triangles;
    }
    void ResetCounts() { drawCalls_ = triangles_ = 0; }
    // For renderers that draw on demand: BeginFrame calls StartFrame with the clear colour instead
    // of clearing, direct draws call Touch, reads call Resolve; EndFrame calls FinishFrame.
    // ClearNow is the renderer's own clear.
    virtual void ClearNow(Color clear) = 0;
    void StartFrame(Color clear);
    void Touch();
    void Resolve();
    void FinishFrame();
    // Around each whole-frame drawing handed to DeferDraw (a renderer may keep it as a list and
    // draw only what changed since the last one).
    virtual void BeginRecorded() {}
    virtual void EndRecorded() {}
    void RunRecorded(const std::function<void(Renderer&)>& draw);

private:
    bool onDemand_ = false;
    bool clearPending_ = false;
    Color clear_ = Color::black();
    std::function<void(Renderer&)> deferred_;
    long deferredDraws_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
};

// Draws nothing; for logic tests. ReadPixels returns the last clear colour.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 720, int height = 1280);
    ~NullRenderer() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int width, int height);
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture2D* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void PushClip(const Rect& screenRect) override;
    void PopClip() override;
    void EndFrame() override {}
    std::shared_ptr<Texture2D> ReadPixels() override;
    void ClearNow(Color clear) override { clear_ = clear; }
    bool ReadPixels(const Rect& screenRect, Texture2D& dst, int dstX, int dstY) override;
    // Runs draw (counted, drawing nothing) and leaves picture transparent.
    bool DrawLayer(Texture2D& picture, int width, int height, const std::function<void(Renderer&)>& draw,
                   bool begin = true, bool end = true) override;
    int clipDepth() const { return static_cast<int>(clips_.size()); }

private:
    int width_;
    int height_;
    Color clear_ = Color::black();
    std::vector<Rect> clips_;
};
