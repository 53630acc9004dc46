/*
 * Shifts a panel's rectangle once, in Start, by a height that a callback supplies. Both callbacks
 * are shared by all panels and must be installed before a panel starts, since nothing applies them
 * later.
 */
#include "ui/BannerScreenPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/DynamicCanvasScaler.h"

namespace {
BannerScreenPanel::BannerHeightProvider& HeightProvider() {
    static BannerScreenPanel::BannerHeightProvider p;
    return p;
}
std::function<DynamicCanvasScaler*()>& ScalerProvider() {
    static std::function<DynamicCanvasScaler*()> p;
    return p;
}
}  // namespace

void BannerScreenPanel::SetBannerHeightProvider(BannerHeightProvider provider) {
    HeightProvider() = std::move(provider);
}

void BannerScreenPanel::SetDefaultScalerProvider(std::function<DynamicCanvasScaler*()> provider) {
    ScalerProvider() = std::move(provider);
}

void BannerScreenPanel::Start() {
    if (!canvsScaler) {
        // An installed provider may still return null, so the search through the parents covers
        // that case too.
        DynamicCanvasScaler* s = ScalerProvider() ? ScalerProvider()() : nullptr;
        if (!s) s = gameObject()->GetComponentInParent<DynamicCanvasScaler>();
        canvsScaler = s;
    }
    const float b = HeightProvider() ? HeightProvider()(canvsScaler.get()) : 0.0f;
    if (b == 0) return;
    RectTransform* rt = transform();
    // With b = 100, a bottom offset of 20 becomes 120; Pos raises the top offset equally, which
    // keeps the height.
    rt->SetOffsetMin(rt->offsetMin() + Vector2{0, b});
    if (applyType == ApplyType::Pos) rt->SetOffsetMax(rt->offsetMax() + Vector2{0, b});
}
