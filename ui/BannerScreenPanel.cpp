/*
 * Shifts a panel's edges by the difference between the banner height now and the height already
 * applied. Two static providers supply the height and a default scaler, and polling each frame
 * means they can be installed or replaced after the panel starts.
 */
#include "ui/BannerScreenPanel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/DynamicCanvasScaler.h"

namespace {
// A static inside a function is built on first use, so a provider can be installed from other
// static initialisers.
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
    FollowBanner();
}

void BannerScreenPanel::Update() {
    FollowBanner();
}

void BannerScreenPanel::FollowBanner() {
    const float b = HeightProvider() ? HeightProvider()(canvsScaler.get()) : 0.0f;
    // Only the difference is added, which keeps the panel's own margins: a banner growing from 100
    // to 150 raises the edge by 50, and its removal takes back 150.
    const float change = b - applied_;
    if (std::fabs(change) < 0.01f) return;
    applied_ = b;
    RectTransform* rt = transform();
    rt->SetOffsetMin(rt->offsetMin() + Vector2{0, change});
    if (applyType == ApplyType::Pos) rt->SetOffsetMax(rt->offsetMax() + Vector2{0, change});
}
