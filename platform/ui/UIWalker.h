#pragma once
#include "platform/core/Math.h"
#include "platform/ui/Matrix2D.h"

class Canvas;
class GameObject;
class Graphic;

// What holds at one object while a layer is walked: its local-to-screen transform, its rectangle,
// and what the canvas groups and masks above it (and on it) say.
struct UINodeState {
    Matrix2D matrix;
    Rect rect;
    float alpha = 1;
    bool clipped = false;
    Rect clip;  // screen pixels, valid when clipped
    bool blocksRaycasts = true;
    bool interactable = true;
};

class UIWalkVisitor {
public:
    virtual ~UIWalkVisitor() = default;
    virtual void VisitGraphic(Graphic& graphic, const UINodeState& state) = 0;
    // The clip changed (a mask begins or ends); state holds the clip now in force.
    virtual void ClipChanged(const UINodeState& state) {}
    // An object with a frozen cached layer, reached with its parent's state: true when the visitor
    // has dealt with the whole subtree (drawn its picture), false to walk it as usual.
    virtual bool VisitCachedLayer(GameObject& object, const UINodeState& parent, const Rect& parentRect) {
        return false;
    }
};

// Walks one layer's active objects in drawing order (hierarchy order, parents before children).
// Nested canvases that draw as their own layer are skipped.
class UIWalker {
public:
    static void WalkLayer(Canvas& layer, UIWalkVisitor& visitor);
    // The screen-space bounding box of a local rectangle.
    static Rect WorldBounds(const Matrix2D& m, const Rect& r);
    static bool Intersect(const Rect& a, const Rect& b, Rect& out);
    // Walks one object's subtree as the layer walk would reach it from its parent, its own cached
    // layer not asked (what a layer's picture shows).
    static void WalkSubtree(GameObject* object, const UINodeState& parent, const Rect& parentRect,
                            UIWalkVisitor& visitor);

private:
    static void Visit(GameObject* go, const UINodeState& parent, const Rect& parentRect, bool isLayerRoot,
                      UIWalkVisitor& visitor, bool asPicture = false);
    static UINodeState InheritedState(GameObject* layerObject, Rect& parentRectOut);
};
