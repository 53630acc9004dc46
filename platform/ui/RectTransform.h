#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The 2D transform every object carries. Positions are in the canvas units of the parent; anchors
// are fractions of the parent's rectangle; the pivot is a fraction of this rectangle.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise
    float positionZ = 0;

    RectTransform* parent() const;

    // This rectangle relative to its own pivot.
    Rect rect() const;
    // The pivot's position in the parent's space (whose origin is the parent's pivot).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    // Offsets of the edges from the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches to fill the parent with the given edge offsets.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSize(Vector2 size) { sizeDelta = size + ParentSizeSpan() * -1.0f; }
    Vector2 size() const { return rect().size(); }

    // Position of the pivot in world (root canvas) space, and back.
    Vector3 position() const;
    void SetPosition(Vector3 worldPos);
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    Vector2 lossyScale() const;

private:
    Rect ParentRect() const;
    Vector2 ParentSizeSpan() const;
};
