#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Sets a root canvas's scale factor from the screen size. With ScaleWithScreenSize the factor blends
// the width ratio and the height ratio (screen / reference) in log space: match 0 follows the width,
// 1 the height.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    float ComputeScaleFactor(Vector2 screenSize) const;
    // Setters that apply to the canvas at once (the fields apply at the next canvas refresh).
    void SetReferenceResolution(Vector2 resolution);
    void SetMatchWidthOrHeight(float match);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyNow();
};
