/*
 * Keeps a list of the enabled canvases, fits root canvases to the screen and orders the layers for
 * drawing. OnEnable registers a canvas, gives it a serial and lays it out through Refresh;
 * ForceUpdateCanvases repeats the layout for the whole list, and GetLayers filters and sorts it.
 * The list holds raw pointers, so a canvas has to leave it when it is disabled or destroyed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRenderSystem.h"

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_serial = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    return Enabled();
}

bool Canvas::isRootCanvas() const {
    const GameObject* go = gameObject();
    if (!go) return true;
    for (const GameObject* p = go->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    // rootCanvas returns the topmost enabled canvas, which has none above it, so this recursion
    // ends after one step.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled())
        return s->ComputeScaleFactor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    return manualScale_;
}

void Canvas::SetScaleFactor(float factor) {
    // Refresh divides the screen size by the factor, so zero and negative values become 1.
    manualScale_ = factor > 0 ? factor : 1;
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* rt = transform();
    if (!rt) return;
    const bool root = isRootCanvas() && isActiveAndEnabled();
    // Written before the early return, so a canvas that has become nested gives up the root flag
    // while its layout stays as it was.
    rt->canvasRoot_ = root;
    if (!root) return;
    const float s = scaleFactor();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    appliedScale_ = s;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = screen * 0.5f;
    // A scaled canvas keeps its content in the portrait column; its backdrops still cover the screen.
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const bool column =
        scaler && scaler->enabled() && scaler->uiScaleMode == CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // On a 1440 by 2560 screen at scale 2 this is 720 by 1280 units, and the localScale of 2 below
    // brings it back to pixels.
    const Vector2 size = screen / s;
    rt->sizeDelta = {column ? static_cast<float>(Screen::columnWidth()) / s : size.x, size.y};
    rt->screenRect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    rt->localScale = {s, s, 1};
    rt->localRotationZ = 0;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : Enabled()) c->Refresh();
}

void Canvas::GetLayers(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Enabled())
        if (c->gameObject()->activeInHierarchy() && c->isLayer()) out.push_back(c);
    // The serial makes the order total, so a plain sort (which needs no buffer) keeps creation order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial_ < b->serial_;
    });
}

void Canvas::Awake() {
    UIEventSystem::Install();
    UIRenderSystem::Install();
}

void Canvas::OnEnable() {
    // A fresh serial on each enable moves a canvas that is shown again above the others with the
    // same sortingOrder.
    serial_ = ++g_serial;
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    Refresh();
}

// A disabled canvas keeps its last layout, so an overlay hidden and shown again does not jump.
void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::OnDestroy() {
    std::erase(Enabled(), this);
}
