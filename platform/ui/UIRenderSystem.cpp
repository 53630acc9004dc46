#include "platform/ui/UIRenderSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// The share of the screen's pixels a hidden layer's picture is drawn by in one frame.
constexpr double kPicturePartShare = 0.2;
}  // namespace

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

void UIRenderSystem::RecordLayer(GameObject& object, const UINodeState& parent, const Rect& parentRect,
                                 Matrix2D& now, Matrix2D& rest) {
    RectTransform* rt = object.transform();
    const CachedLayer* layer = object.GetComponent<CachedLayer>();
    now = parent.matrix * rt->LocalMatrix(parentRect);
    const Vector3 scale = rt->localScale;
    rt->localScale = layer->restScale();
    rest = parent.matrix * rt->LocalMatrix(parentRect);

    // The batch so far goes to the screen; the subtree's batches go to the list, with the walk's
    // clip state as it was when the subtree began.
    Flush();
    Renderer* screen = target_;
    const bool clipped = clipped_, pushed = clipPushed_;
    const Rect clip = clip_;
    list_.Clear();
    list_.SetSize(screen->width(), screen->height());
    target_ = &list_;
    clipPushed_ = false;
    inCachedLayer_ = true;
    // Faded from above, the picture keeps its own colours and the quad takes the fade.
    UINodeState start = parent;
    start.alpha = 1;
    UIWalker::WalkSubtree(&object, start, parentRect, *this);
    Flush();
    if (clipPushed_) list_.PopClip();
    inCachedLayer_ = false;
    target_ = screen;
    clipped_ = clipped;
    clip_ = clip;
    clipPushed_ = pushed;
    rt->localScale = scale;
}

bool UIRenderSystem::VisitCachedLayer(GameObject& object, const UINodeState& parent, const Rect& parentRect) {
    // Meshes brought up to date without drawing, the walk inside a picture, and renderers that gain
    // nothing from pictures go as usual.
    if (!target_ || inCachedLayer_ || !target_->layersPayOff()) return false;
    CachedLayer* layer = object.GetComponent<CachedLayer>();
    Matrix2D now, rest;
    RecordLayer(object, parent, parentRect, now, rest);
    Renderer& screen = *target_;
    const int sw = screen.width(), sh = screen.height();
    if (!layer->Matches(list_.hash(), sw, sh)) {
        if (!layer->MayTakePicture()) {
            layer->Thaw();
            return false;
        }
        Rect box;
        UIWalker::Intersect(list_.bounds(), screen_, box);
        const float x0 = std::floor(box.xMin()), y0 = std::floor(box.yMin());
        const int w = static_cast<int>(std::ceil(box.xMax()) - x0),
                  h = static_cast<int>(std::ceil(box.yMax()) - y0);
        layer->BeginPicture(w > 0 && h > 0 ? Texture2D::Create(w, h) : nullptr,
                            Rect(x0, y0, static_cast<float>(w), static_cast<float>(h)), list_.hash(), sw, sh);
    }
    Texture2D* picture = layer->picture().get();
    if (!picture) return true;
    // The picture's corners where the subtree's transform now takes its resting place.
    const Matrix2D toNow = now * rest.Inverse();
    const Rect& r = layer->pictureRect();
    const bool shown = parent.alpha > 0 && std::fabs(toNow.Determinant()) > 1e-6f;
    if (!layer->complete()) {
        // While the layer is hidden (a popup waiting to scale in from nothing) its picture is drawn
        // a part a frame; shown, the rest at once.
        const size_t total = list_.steps();
        const Vector2 offset{-r.x, -r.y};
        auto draw = [&](size_t first, size_t last) {
            return screen.DrawLayer(
                *picture, static_cast<int>(r.width), static_cast<int>(r.height),
                [&](Renderer& into) { list_.Replay(into, offset, first, last); }, first == 0, last == total);
        };
        const size_t first = layer->drawnSteps();
        size_t last = shown ? total : list_.StepsCovering(first, kPicturePartShare * sw * sh);
        if (!draw(first, last)) draw(0, last = total);
        layer->SetDrawn(last, last == total);
        if (!layer->complete()) return true;
    }
    if (!shown) return true;
    const Color tint(1, 1, 1, parent.alpha);
    const Vertex corners[4] = {{toNow.MultiplyPoint({r.xMin(), r.yMin()}), tint, {0, 0}},
                               {toNow.MultiplyPoint({r.xMax(), r.yMin()}), tint, {1, 0}},
                               {toNow.MultiplyPoint({r.xMax(), r.yMax()}), tint, {1, 1}},
                               {toNow.MultiplyPoint({r.xMin(), r.yMax()}), tint, {0, 1}}};
    if (picture != batchTexture_) {
        Flush();
        batchTexture_ = picture;
    }
    ++graphics_;
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(static_cast<int>(vertices_.size()));
        vertices_.push_back(corners[i]);
    }
    return true;
}
