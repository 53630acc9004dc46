#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Math.h"

class DynamicCanvasScaler;

// Keeps a panel clear of the banner advert: when the panel starts, and whenever it is shown again, its
// bottom edge is raised from where it was built by the banner's height in canvas units (Size), or
// both edges are (Pos, so it moves up at its height).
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
    void OnEnable() override;

private:
    void Apply();

    Vector2 baseMin_, baseMax_;
    bool started_ = false;
};
