#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Camera;

// The state of one pointer (a finger, or the mouse as finger 0) handed to the handlers.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    double pressTime = 0;   // when it went down, on the frame clock (Touch::time)
    Vector2 scrollDelta;
    Ref<GameObject> pointerCurrentRaycast;  // the object hit at the current position
    Ref<GameObject> rawPointerPress;        // the object hit when the pointer went down
    Ref<GameObject> pointerPress;           // the object that took the press (down or click handler)
    Ref<GameObject> pointerDrag;            // the object that takes drags
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    // The camera of the layer that was hit; world space is screen pixels.
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// Interfaces a component implements to receive pointer events. An event goes to the first object,
// from the hit graphic's object up through its parents, that has an enabled component implementing
// the interface.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
// Selection: the object pressed last (an input field keeps its focus until something else is pressed).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
