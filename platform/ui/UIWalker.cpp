/*
 * Walks a layer's object tree depth first and hands a visitor each enabled graphic with the state
 * that holds there. A walk starts from the state gathered from the layer's ancestors; each object
 * then works on its own copy of its parent's state, so nothing leaks between siblings. Clips reach
 * the visitor as separate calls around the children of a masking object, so a visitor has to take
 * the calls in order. No data is kept between walks.
 */
#include "platform/ui/UIWalker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CachedLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

// All four corners are transformed because a rotation can make any of them the extreme one. A 2 by
// 1 rectangle at the origin, turned a quarter counterclockwise, gives x from -1 to 0 and y from 0
// to 2.
Rect UIWalker::WorldBounds(const Matrix2D& m, const Rect& r) {
    const Vector2 p[4] = {m.MultiplyPoint({r.xMin(), r.yMin()}), m.MultiplyPoint({r.xMin(), r.yMax()}),
                          m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UIWalker::Intersect(const Rect& a, const Rect& b, Rect& out) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    // Written even when the result is false: spans 0..10 and 20..30 give start 20 and width 0, not
    // -10. Rectangles that merely touch count as not intersecting.
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

namespace {
// Applies the canvas groups and masks of one object to a state; returns whether it masks.
bool ApplyComponents(const GameObject* go, UINodeState& s, bool& masks) {
    masks = false;
    for (const auto& c : go->components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            // Replaces what was inherited instead of combining with it: under a parent alpha of
            // 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores parents. The clip is
            // unaffected either way.
            if (g->ignoreParentGroups) {
                s.alpha = g->alpha;
                s.blocksRaycasts = g->blocksRaycasts;
                s.interactable = g->interactable;
            } else {
                s.alpha *= g->alpha;
                s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
                s.interactable = s.interactable && g->interactable;
            }
        } else if (dynamic_cast<Mask*>(c.get()) || dynamic_cast<RectMask2D*>(c.get())) {
            masks = true;
        }
    }
    return masks;
}

void ClipTo(UINodeState& s) {
    const Rect bounds = UIWalker::WorldBounds(s.matrix, s.rect);
    if (s.clipped) {
        Rect r;
        // The result is ignored on purpose: a mask wholly outside the current clip leaves an empty
        // clip, which must stay in force for the descendants.
        UIWalker::Intersect(s.clip, bounds, r);
        s.clip = r;
    } else {
        s.clip = bounds;
        s.clipped = true;
    }
}
}  // namespace

UINodeState UIWalker::InheritedState(GameObject* layerObject, Rect& parentRectOut) {
    UINodeState s;
    parentRectOut = Rect{};
    RectTransform* rt = layerObject->transform();
    if (rt->isCanvasRoot() || !layerObject->parent()) return s;
    // A nested layer: the groups and masks of its ancestors up to the root canvas still apply.
    std::vector<GameObject*> chain;
    for (GameObject* p = layerObject->parent(); p; p = p->parent()) {
        chain.push_back(p);
        if (p->transform()->isCanvasRoot()) break;
    }
    // Collected from the nearest parent upwards, but each matrix and rectangle depends on the one
    // above it, so the chain is applied from the root down.
    std::reverse(chain.begin(), chain.end());
    Rect parentRect{};
    for (GameObject* p : chain) {
        RectTransform* prt = p->transform();
        const Rect r = prt->RectInParent(parentRect);
        s.matrix = s.matrix * prt->LocalMatrix(parentRect);
        s.rect = r;
        bool masks = false;
        ApplyComponents(p, s, masks);
        if (masks) ClipTo(s);
        parentRect = r;
    }
    parentRectOut = parentRect;
    return s;
}

void UIWalker::WalkLayer(Canvas& layer, UIWalkVisitor& visitor) {
    GameObject* go = layer.gameObject();
    if (!go || !go->activeInHierarchy()) return;
    Rect parentRect;
    const UINodeState start = InheritedState(go, parentRect);
    // Visit reports only masks inside the layer, so a clip inherited from above is announced here
    // and lifted again after the walk.
    if (start.clipped) visitor.ClipChanged(start);
    Visit(go, start, parentRect, true, visitor);
    if (start.clipped) {
        UINodeState none = start;
        none.clipped = false;
        visitor.ClipChanged(none);
    }
}

void UIWalker::WalkSubtree(GameObject* object, const UINodeState& parent, const Rect& parentRect,
                           UIWalkVisitor& visitor) {
    // The picture flag covers this object alone; frozen cached layers deeper down are still
    // offered to the visitor.
    if (object) Visit(object, parent, parentRect, false, visitor, true);
}

void UIWalker::Visit(GameObject* go, const UINodeState& parent, const Rect& parentRect, bool isLayerRoot,
                     UIWalkVisitor& visitor, bool asPicture) {
    if (!go->activeSelf()) return;
    if (!isLayerRoot) {
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    }
    // Asked before this object's own transform and groups are applied, since the visitor receives
    // the parent's state.
    if (!asPicture)
        if (CachedLayer* layer = go->GetComponent<CachedLayer>();
            layer && layer->enabled() && layer->frozen())
            if (visitor.VisitCachedLayer(*go, parent, parentRect)) return;
    RectTransform* rt = go->transform();
    UINodeState s = parent;
    s.rect = rt->RectInParent(parentRect);
    s.matrix = parent.matrix * rt->LocalMatrix(parentRect);
    bool masks = false;
    ApplyComponents(go, s, masks);

    bool hideOwnGraphic = false;
    if (masks)
        if (Mask* m = go->GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic)
            hideOwnGraphic = true;
    // The object's own graphics get its group alpha but not its own mask's clip, which starts with
    // the children.
    if (!hideOwnGraphic) {
        for (const auto& c : go->components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c.get())) visitor.VisitGraphic(*g, s);
        }
    }
    if (go->childCount() == 0) return;
    UINodeState childState = s;
    if (masks) {
        ClipTo(childState);
        visitor.ClipChanged(childState);
    }
    for (const auto& child : go->children()) Visit(child.get(), childState, s.rect, false, visitor);
    // The parent's state still carries the clip that held before this mask, so nested masks unwind
    // one level at a time.
    if (masks) visitor.ClipChanged(parent);
}
