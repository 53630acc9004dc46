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
        DynamicCanvasScaler* s = ScalerProvider() ? ScalerProvider()() : nullptr;
        if (!s) s = gameObject()->GetComponentInParent<DynamicCanvasScaler>();
        canvsScaler = s;
    }
    RectTransform* rt = transform();
    baseMin_ = rt->offsetMin();
    baseMax_ = rt->offsetMax();
    started_ = true;
    Apply();
}

void BannerScreenPanel::OnEnable() {
    // A panel shown again (a reused popup) follows the banner as it is now: it may have loaded or
    // gone since the panel was last shown.
    if (started_) Apply();
}

void BannerScreenPanel::Apply() {
    const float b = HeightProvider() ? HeightProvider()(canvsScaler.get()) : 0.0f;
    RectTransform* rt = transform();
    rt->SetOffsetMin(baseMin_ + Vector2{0, b});
    if (applyType == ApplyType::Pos) rt->SetOffsetMax(baseMax_ + Vector2{0, b});
}
