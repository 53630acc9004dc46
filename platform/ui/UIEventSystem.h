#pragma once
#include <map>
#include <memory>
#include <memory_resource>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIWalker.h"

class Canvas;
class Graphic;
struct Touch;

// Turns the touches of each frame into pointer events on the UI, before the components' Update.
// Every touch is its own pointer (multi-touch). A touch goes to the topmost raycast target under it:
// the last one drawn, skipping inactive objects, disabled graphics, graphics that are not raycast
// targets, subtrees whose canvas group does not block raycasts, and points outside a mask.
class UIEventSystem : public RuntimeSystem, private UIWalkVisitor {
public:
    static UIEventSystem& Get();
    static void Install();

    // Screen pixels a pointer must move before a drag begins.
    float pixelDragThreshold = 10;
    bool enabled = true;

    // The topmost raycast target's object at a screen point, or none (the layout as it is now).
    GameObject* RaycastTopmost(Vector2 screenPoint);
    // Every raycast target under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<GameObject*>& out);
    // Whether the given pointer (or any, with -1) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1);

    // The topmost raycast target's object under the mouse, as of the last time the mouse moved or a
    // pointer acted; none when nothing is there.
    GameObject* hovered() const { return hovered_.get(); }

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // The pointer's state while it is down, or none.
    const PointerEventData* GetPointerData(int pointerId) const;

    void OnEarlyUpdate() override;
    void OnLateUpdate() override;
    void OnReset() override;

private:
    struct Candidate {
        Graphic* graphic;
        Ref<GameObject> object;
        Matrix2D inverse;
        Rect rect;
        bool clipped;
        Rect clip;
        const Camera* camera;
    };
    void VisitGraphic(Graphic& graphic, const UINodeState& state) override;
    void RebuildCandidates();
    const Candidate* Hit(Vector2 screenPoint) const;
    void ProcessTouch(const Touch& touch);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool canceled);
    void ProcessScroll();

    std::vector<Candidate> candidates_;
    std::vector<Canvas*> layers_;
    const Camera* walkCamera_ = nullptr;
    // Map nodes come from a pool and ended pointers are kept for reuse: a press allocates nothing.
    std::pmr::unsynchronized_pool_resource pointerPool_;
    std::pmr::map<int, std::unique_ptr<PointerEventData>> pointers_{&pointerPool_};
    std::vector<std::unique_ptr<PointerEventData>> sparePointers_;
    std::vector<Touch> frameTouches_;
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    Vector2 lastHover_{-1, -1};
};
