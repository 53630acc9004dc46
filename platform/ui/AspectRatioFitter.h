#pragma once
#include "platform/core/Component.h"

// Keeps a rectangle at an aspect ratio (width / height) against its parent: inside it (FitInParent)
// or covering it (EnvelopeParent, for backgrounds), around the rectangle's pivot.
class AspectRatioFitter : public Component {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
