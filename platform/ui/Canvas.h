#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Camera;
class CanvasScaler;

// The root of a UI tree and a render layer. A root canvas (one with no canvas above it) covers the
// screen: its rectangle is the screen size divided by the scale factor and its units are scaled onto
// screen pixels. Layers draw in ascending sortingOrder (ties in the order the canvases were
// enabled); inside a layer, objects draw in hierarchy order. A nested canvas with overrideSorting
// draws as a layer of its own, at its own sortingOrder, but keeps its place in the parent's space.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    // The layer's camera; world space is screen pixels, so it only matters to callers that convert
    // through it.
    Ref<Camera> worldCamera;

    // Screen pixels per canvas unit (from the scaler when there is one, else the manual factor).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Draws as its own layer: a root canvas, or a nested one with overrideSorting.
    bool isLayer() const { return isRootCanvas() || overrideSorting; }
    uint64_t enableSerial() const { return serial_; }

    // Fits a root canvas to the current screen and scaler settings.
    void Refresh();
    static void ForceUpdateCanvases();
    // The enabled canvases that draw as layers, in drawing order (bottom first).
    static void GetLayers(std::vector<Canvas*>& out);
    static const std::vector<Canvas*>& enabledCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float manualScale_ = 1;
    float appliedScale_ = 1;
    uint64_t serial_ = 0;
};
