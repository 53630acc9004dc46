#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Camera;
class RawImage;
class RectTransform;

// Lets the player enlarge and move the editor's canvas: two fingers pinch, spread and move it; on the
// desktop the mouse wheel zooms about the pointer and a right- or middle-button drag moves it. The
// gestures move goals and the content glides towards them, kept inside the panel; a patterned
// background is re-tiled so its pattern grows and moves with the content.
class ZoomPanel : public Component {
public:
    Ref<RectTransform> RT;
    Ref<RectTransform> content;
    Vector2 goalScale{1, 1};
    Vector2 goalPos;
    float lastControlTime = 0;
    Ref<RawImage> paternBackground;
    Vector2 paternOriginSize{32, 32};
    Vector2 contentOriginScale{1, 1};
    float previousTouchDistance = -1;
    Vector2 previousTouchCenterPos{-1, -1};
    float minScale = 0.1f;
    float maxScale = 10;
    // Scale change per notch of the mouse wheel.
    float wheelZoomStep = 1.15f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetPanelPos();
    void Zoom();
    void Move();
    // The desktop controls: wheel zoom about `screenPos`, and a pan by a screen-pixel delta.
    void WheelZoom(float notches, Vector2 screenPos);
    void DragPan(Vector2 screenDelta);
    // Tiles the background pattern to the content's present scale and position.
    void RetilePattern();

private:
    void MouseStep();
    bool Contains(Vector2 screenPos) const;
    const Camera* LayerCamera() const;
    float PixelsPerUnit() const;
    void ClampToRange(Vector2& pos) const;

    bool dragging_ = false;
    Vector2 lastDragPos_;
};
