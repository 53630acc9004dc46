#include "platform/ui/UIRenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

UIRenderSystem& UIRenderSystem::Get() {
    static UIRenderSystem system;
    return system;
}

void UIRenderSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(&Get());
}

void UIRenderSystem::OnRender() {
    Renderer* r = renderer();
    if (!r) return;
    // A renderer drawing on demand draws only frames that are read; layout and meshes are still
    // brought up to date every frame, as game code may read them (best-fit sizes, extents).
    if (r->drawOnDemand()) Walk(*r, false);
    r->DeferDraw([this](Renderer& target) { Draw(target); });
}

void UIRenderSystem::Draw(Renderer& renderer) {
    Walk(renderer, true);
}

void UIRenderSystem::Walk(Renderer& renderer, bool submit) {
    target_ = submit ? &renderer : nullptr;
    graphics_ = 0;
    batches_ = 0;
    screen_ = {0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
    Canvas::ForceUpdateCanvases();
    Canvas::GetLayers(layers_);
    for (Canvas* layer : layers_) {
        pixelScale_ = layer->scaleFactor();
        clipped_ = false;
        UIWalker::WalkLayer(*layer, *this);
        Flush();
        if (clipPushed_) {
            if (target_) target_->PopClip();
            clipPushed_ = false;
        }
    }
    target_ = nullptr;
}

void UIRenderSystem::VisitGraphic(Graphic& g, const UINodeState& s) {
    if (s.alpha <= 0.0f) return;
    // Whole graphics outside the screen or the clip are skipped before their mesh is built.
    const Rect bounds = UIWalker::WorldBounds(s.matrix, s.rect);
    Rect visible;
    if (!UIWalker::Intersect(bounds, clipped_ ? clip_ : screen_, visible) && bounds.width > 0 &&
        bounds.height > 0)
        return;
    const std::vector<UIVertex>& mesh = g.BuildMesh(MeshContext{pixelScale_});
    if (mesh.size() < 3) return;
    ++graphics_;
    const size_t count = mesh.size() - mesh.size() % 3;
    Color tint = g.tint;
    tint.a *= s.alpha;
    for (size_t i = 0; i < count; ++i) {
        if (i % 3 == 0) {
            const Texture2D* tex = g.textureAt(i);
            if (tex != batchTexture_) {
                Flush();
                batchTexture_ = tex;
            }
        }
        const UIVertex& v = mesh[i];
        const Color c = v.color.ToColor() * tint;
        indices_.push_back(static_cast<int>(vertices_.size()));
        vertices_.push_back(Vertex{s.matrix.MultiplyPoint(v.position), c, v.uv});
    }
}

void UIRenderSystem::ClipChanged(const UINodeState& s) {
    if (s.clipped == clipped_ && (!s.clipped || s.clip == clip_)) return;
    Flush();
    if (clipPushed_) {
        if (target_) target_->PopClip();
        clipPushed_ = false;
    }
    clipped_ = s.clipped;
    clip_ = s.clip;
    if (clipped_) {
        if (target_) target_->PushClip(clip_);
        clipPushed_ = true;
    }
}

void UIRenderSystem::Flush() {
    if (!indices_.empty()) {
        if (target_) target_->DrawGeometry(batchTexture_, vertices_, indices_);
        ++batches_;
    }
    vertices_.clear();
    indices_.clear();
}
