#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class DynamicCanvasScaler;

// Keeps a panel clear of the banner advert: when the panel starts, its bottom edge is raised by the
// banner's height in canvas units (Size), or both edges are (Pos, so it moves up at its height). The
// panel follows when that height changes later (a banner loaded late, a resized window).
class BannerScreenPanel : public Component {
public:
    enum class ApplyType { Size = 0, Pos = 1 };

    ApplyType applyType = ApplyType::Size;
    Ref<DynamicCanvasScaler> canvsScaler;

    // The banner height in canvas units of a scaler's canvas (0 when there is no banner); the
    // advertising manager installs it. Without one the height is 0.
    using BannerHeightProvider = std::function<float(DynamicCanvasScaler* scaler)>;
    static void SetBannerHeightProvider(BannerHeightProvider provider);
    // The popup layer's scaler, used when canvsScaler is not set; the popup manager installs it.
    // Without one the scaler of the panel's own canvas is used.
    static void SetDefaultScalerProvider(std::function<DynamicCanvasScaler*()> provider);

    void Start() override;
    void Update() override;

private:
    // Moves the panel's edges by the change of the banner's height since the last time.
    void FollowBanner();

    float applied_ = 0;
};
