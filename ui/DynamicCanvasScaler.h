#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class CanvasScaler;
class RectTransform;

// Sets its canvas's scaling rule from the screen's aspect ratio: screens wider than the reference
// ratio match the height, narrower (or equal) ones match the width. Follows orientation changes and
// every other change of the screen's size, so a window's look depends only on its present shape.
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
    void Update() override;
    void OnDestroy() override;

private:
    int handlerId_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};
