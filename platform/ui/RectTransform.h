#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Matrix2D.h"

// The 2D transform every object carries. Positions are in the canvas units of the parent; anchors
// are fractions of the parent's rectangle; the pivot is a fraction of this rectangle. World space is
// screen pixels (origin bottom-left, y up): a root canvas maps its units onto the screen, and the
// transforms of a root canvas's ancestors play no part.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees, counter-clockwise
    float positionZ = 0;
    // A backdrop (a background picture, a dimmer, a transition) laid out against the whole screen
    // rather than the portrait column its root canvas keeps on wide screens; only for a direct child
    // of a root canvas.
    bool fillsScreen = false;

    // The transform of the parent object (none for a scene root).
    RectTransform* parent() const;

    // This rectangle relative to its own pivot.
    Rect rect() const;
    // The same for a given parent rectangle (saves walking up when the caller knows it).
    Rect RectInParent(const Rect& parentRect) const;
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
    // Sets the width or height, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    Vector2 size() const { return rect().size(); }
    // Anchors both corners at one point of the parent (0..1) with a fixed size, the pivot at `pivot`
    // of the rectangle and the pivot `position` units from the anchor.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {}, Vector2 pivot = {0.5f, 0.5f});

    // Position of the pivot in world space (screen pixels), and back.
    Vector3 position() const;
    void SetPosition(Vector3 worldPos);
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // Corners in this transform's space and in world space: bottom-left, top-left, top-right,
    // bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    Vector2 lossyScale() const;

    // Local space (relative to the pivot) to the parent's space, for a known parent rectangle.
    Matrix2D LocalMatrix(const Rect& parentRect) const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // The rectangle this one is laid out in: the parent's, or the whole screen for a backdrop.
    Rect ParentRect() const;

    // True while a root canvas drives this transform (its size and scale follow the screen).
    bool isCanvasRoot() const { return canvasRoot_; }

private:
    friend class Canvas;
    // The transform whose space this one lives in: the parent, except for a root canvas.
    const RectTransform* SpaceParent() const;
    Vector2 ParentSizeSpan() const;
    // The rectangle this one is laid out in: `parentRect`, or the whole screen for a backdrop.
    const Rect& LayoutSpace(const Rect& parentRect) const;
    bool canvasRoot_ = false;
    Rect screenRect_;  // a root canvas: the whole screen in its units, about its pivot
};
