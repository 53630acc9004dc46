#pragma once
#include "platform/core/MonoSingleton.h"

class DynamicCanvasScaler;

// What the player sees of the advertising manager: the popup that offered a rewarded video is marked as
// having shown it (so closing it reports no declined offer), a refused video opens the "not loaded"
// notice, a banner click is reported with where the player was, and the panels that keep clear of the
// banner get its height in their canvas's units. Listens to the manager's events while it exists.
class AdPresenter : public MonoSingleton<AdPresenter> {
public:
    // The banner's height in canvas units of the scaler's canvas; 0 without a banner or a scaler.
    static float CalculateBannerHeight(DynamicCanvasScaler* canvasScaler);
    // "Custom" over the tile customisation popup, "Lobby" in the lobby, "ETC" elsewhere.
    static const char* BannerPlace();

    void Awake() override;
    void OnDestroy() override;

private:
    int shownId_ = 0;
    int notLoadedId_ = 0;
    int bannerId_ = 0;
};
