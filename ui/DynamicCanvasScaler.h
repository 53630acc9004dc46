#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class CanvasScaler;
class RectTransform;

// Sets its canvas's scaling rule from the screen's aspect ratio: screens wider than the reference
// ratio match the height, narrower (or equal) ones match the width. Follows orientation changes.
class DynamicCanvasScaler : public Component {
public:
    bool isDynamicScale = true;
    Ref<CanvasScaler> scaler;
    Ref<RectTransform> RT;

    // The argument (the new orientation) is not used.
    void SetResolution(int orientation);
    // Screen pixels to canvas units of this canvas.
    Vector2 ScreenToCansvasPos(Vector2 screenPos) const;

    void Awake() override;
    void OnDestroy() override;

private:
    int handlerId_ = 0;
};
