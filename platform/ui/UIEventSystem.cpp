/*
 * Turns the frame's touches, hover and wheel into handler calls on UI objects. Early in a frame
 * the layout is walked into a flat list of candidates in draw order, and hit tests then search
 * that list from its end. Each touch id has its own state in pointers_, which Press fills and Move
 * and Release use until the touch ends, so a press target and a drag target last across frames.
 * Handlers may change the scene during a call, so objects are looked up again or checked before
 * they are used.
 */
#include "platform/ui/UIEventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {
// The first enabled component implementing H on the object or above it.
template <class H>
GameObject* FindHandler(GameObject* from) {
    // Climbs from the hit object to the root, so a press on a label inside a button finds the
    // button. The object is returned rather than the component, as Execute then calls all its
    // handlers of that kind.
    for (GameObject* o = from; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (c->enabled() && dynamic_cast<H*>(c.get())) return o;
    }
    return nullptr;
}

// Calls fn on every enabled component of the object implementing H.
template <class H, class F>
bool Execute(GameObject* target, F fn) {
    if (!IsAlive(target) || !target->activeInHierarchy()) return false;
    // Handlers are gathered first, as a handler may add or remove components; an object rarely has
    // more than a few, so they are kept on the stack.
    constexpr size_t kMaxHandlers = 16;
    // Held as Ref and not as plain pointers, since a handler that runs first may destroy a later
    // one.
    Ref<Component> handlers[kMaxHandlers];
    size_t count = 0;
    for (const auto& c : target->components())
        if (count < kMaxHandlers && c->enabled() && dynamic_cast<H*>(c.get())) handlers[count++] = c.get();
    // Each handler is checked again just before its call, so one that an earlier handler removed
    // or disabled is passed over.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = handlers[i].get(); c && c->enabled()) fn(*dynamic_cast<H*>(c));
    return count > 0;
}
}  // namespace

UIEventSystem& UIEventSystem::Get() {
    static UIEventSystem system;
    return system;
}

void UIEventSystem::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Runtime::Get().AddSystem(&Get());
}

void UIEventSystem::OnReset() {
    pointers_.clear();
    candidates_.clear();
    selected_.reset();
    hovered_.reset();
    // Back to the starting value, so the next mouse position other than (-1, -1) counts as
    // movement and hovered_ is found anew.
    lastHover_ = {-1, -1};
}

void UIEventSystem::OnLateUpdate() {
    Canvas::ForceUpdateCanvases();
}

void UIEventSystem::VisitGraphic(Graphic& g, const UINodeState& s) {
    if (!g.raycastTarget || !s.blocksRaycasts) return;
    // The inverse matrix, rectangle and clip are copied as they are during the walk. A layout
    // change after this shows in hit tests only after the next rebuild.
    candidates_.push_back(
        {&g, Ref<GameObject>(g.gameObject()), s.matrix.Inverse(), s.rect, s.clipped, s.clip, walkCamera_});
}

void UIEventSystem::RebuildCandidates() {
    candidates_.clear();
    Canvas::ForceUpdateCanvases();
    Canvas::GetLayers(layers_);
    for (Canvas* layer : layers_) {
        // Set before the walk because VisitGraphic copies it into each candidate of this layer.
        walkCamera_ = layer->worldCamera.get();
        UIWalker::WalkLayer(*layer, *this);
    }
}

// Searches the list as last rebuilt, from the graphic drawn last. The result points into
// candidates_, so it must not be used after another rebuild.
const UIEventSystem::Candidate* UIEventSystem::Hit(Vector2 p) const {
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
        GameObject* o = it->object.get();
        // Activity and flags are read again here, as a handler may have changed them since the
        // list was built in this frame.
        if (!o || !o->activeInHierarchy() || !it->graphic->enabled() || !it->graphic->raycastTarget) continue;
        if (it->clipped && !(p.x >= it->clip.xMin() && p.x <= it->clip.xMax() && p.y >= it->clip.yMin() &&
                             p.y <= it->clip.yMax()))
            continue;
        // The point is taken into the graphic's own space. If its matrix only moves by (100, 50),
        // the screen point (130, 70) is tested as (30, 20).
        if (it->graphic->RaycastLocal(it->inverse.MultiplyPoint(p), it->rect)) return &*it;
    }
    return nullptr;
}

GameObject* UIEventSystem::RaycastTopmost(Vector2 p) {
    RebuildCandidates();
    const Candidate* c = Hit(p);
    return c ? c->object.get() : nullptr;
}

void UIEventSystem::RaycastAll(Vector2 p, std::vector<GameObject*>& out) {
    out.clear();
    RebuildCandidates();
    for (auto it = candidates_.rbegin(); it != candidates_.rend(); ++it) {
        GameObject* o = it->object.get();
        if (!o || !o->activeInHierarchy()) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (it->graphic->RaycastLocal(it->inverse.MultiplyPoint(p), it->rect)) out.push_back(o);
    }
}

bool UIEventSystem::IsPointerOverGameObject(int pointerId) {
    // Only pointers that are down are in the map, so a mouse that merely hovers gives false;
    // hovered() serves that case.
    for (const auto& [id, data] : pointers_)
        if ((pointerId < 0 || id == pointerId) && data->pointerCurrentRaycast) return true;
    return false;
}

const PointerEventData* UIEventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

void UIEventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Stored before either handler runs, so OnDeselect already sees the new selection, and a
    // handler that selects the same object again returns at once instead of recursing.
    selected_ = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void UIEventSystem::OnEarlyUpdate() {
    if (!enabled) {
        pointers_.clear();
        return;
    }
    const std::vector<Touch>& touches = Input::touches();
    // Only a moving mouse needs the layout walked to see what it hovers.
    const Vector2 hover = Input::hoverPosition();
    const bool hoverMoved = hover.x != lastHover_.x || hover.y != lastHover_.y;
    lastHover_ = hover;
    // With no touch, no held pointer and no wheel there is nothing to deliver; such a frame at
    // most refreshes hovered_ after a mouse move.
    const bool idle = touches.empty() && pointers_.empty() && Input::mouseScrollDelta() == 0;
    if (idle && !hoverMoved) return;
    // One rebuild serves the hover test, every touch and the wheel of this frame.
    RebuildCandidates();
    const Candidate* over = Hit(hover);
    hovered_ = over ? over->object.get() : nullptr;
    if (idle) return;
    // Copied: handlers may feed input or change the scene while we walk.
    frameTouches_.assign(touches.begin(), touches.end());
    const std::vector<Touch>& frame = frameTouches_;
    for (const Touch& t : frame) ProcessTouch(t);
    // Pointers whose touch vanished without an end (input reset) are released as canceled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (const Touch& t : frame) present = present || t.fingerId == it->first;
        if (present) {
            ++it;
            continue;
        }
        std::unique_ptr<PointerEventData> data = std::move(it->second);
        // Erased before Release, so its handlers no longer find the pointer through
        // GetPointerData, and the iterator already stands on the next entry.
        it = pointers_.erase(it);
        Release(*data, true);
    }
    ProcessScroll();
}

void UIEventSystem::ProcessTouch(const Touch& t) {
    auto it = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began) {
        // A touch that begins under an id still held ends the old press as canceled first, so its
        // target gets its pointer up before the new press starts.
        if (it != pointers_.end()) {
            std::unique_ptr<PointerEventData> old = std::move(it->second);
            pointers_.erase(it);
            Release(*old, true);
        }
        std::unique_ptr<PointerEventData> data;
        if (!sparePointers_.empty()) {
            data = std::move(sparePointers_.back());
            sparePointers_.pop_back();
            *data = PointerEventData{};
        } else {
            data = std::make_unique<PointerEventData>();
        }
        data->pointerId = t.fingerId;
        data->position = data->pressPosition = t.position;
        data->pressTime = t.time;
        PointerEventData& ref = *data;
        // Stored before Press so that handlers can look the pointer up. The reference stays good
        // because only the owning pointer moves, not the data.
        pointers_[t.fingerId] = std::move(data);
        Press(ref);
        return;
    }
    // A touch whose beginning was not taken here, for example while the system was disabled, is
    // ignored until it ends.
    if (it == pointers_.end()) return;
    PointerEventData& data = *it->second;
    // Must come before the position is overwritten: from x = 100 to x = 130 the delta is 30.
    data.delta = t.position - data.position;
    data.position = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        std::unique_ptr<PointerEventData> owned = std::move(it->second);
        pointers_.erase(it);
        Release(*owned, t.phase == TouchPhase::Canceled);
        // Kept for reuse only once Release is done, so a press begun by a handler cannot take this
        // data while it is in use.
        sparePointers_.push_back(std::move(owned));
        return;
    }
    Move(data);
}

// The order is selection, pointer down, then the possible drag. The targets chosen here are kept
// for the whole press, wherever the pointer goes.
void UIEventSystem::Press(PointerEventData& data) {
    const Candidate* hit = Hit(data.position);
    GameObject* over = hit ? hit->object.get() : nullptr;
    data.pointerCurrentRaycast = over;
    data.rawPointerPress = over;
    // The camera is read before any handler runs, as a handler that raycasts would rebuild the
    // list that hit points into.
    data.pressEventCamera = data.enterEventCamera = hit ? hit->camera : nullptr;
    data.delta = {};
    data.eligibleForClick = true;
    // Set before OnInitializePotentialDrag, where a handler may clear it to have the drag begin
    // without the distance test.
    data.useDragThreshold = true;
    data.dragging = false;

    // Pressing something else takes the selection from the selected object (an input field loses focus).
    GameObject* selectable = over ? FindHandler<ISelectHandler>(over) : nullptr;
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);

    GameObject* press = over ? FindHandler<IPointerDownHandler>(over) : nullptr;
    if (press) Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no pointer down handler, the nearest click handler becomes the press target, so that
    // Release can still match it for a click.
    if (!press && over) press = FindHandler<IPointerClickHandler>(over);
    data.clickCount = 1;
    data.clickTime = Time::time();
    data.pointerPress = press;

    GameObject* drag = over ? FindHandler<IDragHandler>(over) : nullptr;
    data.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void UIEventSystem::Move(PointerEventData& data) {
    const Candidate* hit = Hit(data.position);
    data.pointerCurrentRaycast = hit ? hit->object.get() : nullptr;
    GameObject* drag = data.pointerDrag.get();
    // Without a drag target the press stays eligible for a click however far the pointer moves.
    if (!drag) return;
    if (!data.dragging) {
        // Measured in a straight line from the press, not per frame. With the default of 10, a
        // press at (100, 100) starts to drag at (106, 108), as the distance is exactly 10.
        const bool far = Vector2::Distance(data.position, data.pressPosition) >= pixelDragThreshold;
        if (!far && data.useDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag is never also a click. A drag taken by another object releases the press as well
        // (a list dragged over a button).
        data.eligibleForClick = false;
        if (GameObject* press = data.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send a second pointer up to the same object.
            data.pointerPress.reset();
        }
    }
    // Also runs in the frame in which the drag begins, so OnBeginDrag is followed at once by the
    // first OnDrag. A pointer at rest sends none.
    if (data.delta.x != 0 || data.delta.y != 0)
        Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Calls pointer up, then click, then end drag. A canceled pointer skips the hit test and the click
// but still gets the other two.
void UIEventSystem::Release(PointerEventData& data, bool canceled) {
    const Candidate* hit = canceled ? nullptr : Hit(data.position);
    GameObject* over = hit ? hit->object.get() : nullptr;
    data.pointerCurrentRaycast = over;
    if (GameObject* press = data.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = over ? FindHandler<IPointerClickHandler>(over) : nullptr;
        // The click handler under the release must be the press target itself. If a child with
        // only a pointer down handler took the press, its clickable parent gets no click.
        if (!canceled && data.eligibleForClick && clickHandler == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
}

void UIEventSystem::ProcessScroll() {
    const float amount = Input::mouseScrollDelta();
    if (amount == 0) return;
    // The wheel turns under the mouse as it hovers, wherever the last press was.
    const Vector2 pointer = Input::hoverPosition();
    const Candidate* hit = Hit(pointer);
    GameObject* over = hit ? hit->object.get() : nullptr;
    GameObject* target = over ? FindHandler<IScrollHandler>(over) : nullptr;
    if (!target) return;
    // A temporary that never enters pointers_, so a wheel turn leaves held presses and drags as
    // they are.
    PointerEventData data;
    data.position = pointer;
    data.scrollDelta = {0, amount};
    data.pointerCurrentRaycast = over;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}
