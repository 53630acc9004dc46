/*
 * Turns the screen size into a canvas scale factor. The setters and the enable and disable hooks
 * refresh the canvas on the same object, if there is one.
 */
#include "platform/ui/CanvasScaler.h"
#include "platform/core/GameObject.h"

#include "platform/core/GameObject.h"

#include <cmath>

#include "platform/ui/Canvas.h"

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A zero or negative size has no usable ratio or logarithm, so the factor falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    // Width ratio 2 and height ratio 0.5 at match 0.5 average to 0 in log space, so the factor is
    // 1; a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution = resolution;
    ApplyNow();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight = match;
    ApplyNow();
}

void CanvasScaler::OnEnable() {
    ApplyNow();
}
void CanvasScaler::OnDisable() {
    ApplyNow();
}

void CanvasScaler::ApplyNow() {
    if (Canvas* c = GetComponent<Canvas>()) c->Refresh();
}
