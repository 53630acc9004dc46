#pragma once
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/gfx/DrawList.h"
#include "platform/gfx/Renderer.h"
#include "platform/ui/UIWalker.h"

class Canvas;
class Texture2D;

// Draws every active canvas layer through the renderer at the render step of each frame: layers in
// depth order, objects in hierarchy order. Consecutive graphics with the same texture and clip go out
// as one draw call; the vertex buffers are reused from frame to frame.
class UIRenderSystem : public RuntimeSystem, private UIWalkVisitor {
public:
    static UIRenderSystem& Get();
    // Registers the system with the runtime (once; canvases do it when they wake).
    static void Install();

    // By default the system draws into the backend's renderer (Renderer::Current). SetRenderer picks
    // one instead (none draws nothing); UseCurrentRenderer goes back to following the backend.
    void SetRenderer(Renderer* renderer) {
        renderer_ = renderer;
        explicit_ = true;
    }
    void UseCurrentRenderer() {
        renderer_ = nullptr;
        explicit_ = false;
    }
    // The renderer the next frame is drawn into (and screenshots are read from), or none.
    Renderer* renderer() const { return explicit_ ? renderer_ : Renderer::Current(); }

    // Draws all layers into a renderer now (tools and benchmarks call it outside the frame loop).
    void Draw(Renderer& renderer);

    // Graphics drawn and draw calls made by the last Draw.
    int lastGraphicCount() const { return graphics_; }
    int lastBatchCount() const { return batches_; }

    void OnRender() override;
    void OnReset() override { UseCurrentRenderer(); }

private:
    void VisitGraphic(Graphic& graphic, const UINodeState& state) override;
    void ClipChanged(const UINodeState& state) override;
    bool VisitCachedLayer(GameObject& object, const UINodeState& parent, const Rect& parentRect) override;
    // Walks the subtree at its resting scale into list_; returns its transform now and at rest.
    void RecordLayer(GameObject& object, const UINodeState& parent, const Rect& parentRect, Matrix2D& now,
                     Matrix2D& rest);
    // Lays out and builds the meshes of every layer; submit draws them into renderer too.
    void Walk(Renderer& renderer, bool submit);
    void Flush();

    Renderer* renderer_ = nullptr;
    bool explicit_ = false;
    Renderer* target_ = nullptr;
    float pixelScale_ = 1;
    Rect screen_;
    bool clipped_ = false;
    Rect clip_;
    bool clipPushed_ = false;
    const Texture2D* batchTexture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Canvas*> layers_;
    DrawList list_;  // a cached layer's drawing, compared with its picture's
    bool inCachedLayer_ = false;
    int graphics_ = 0;
    int batches_ = 0;
};
