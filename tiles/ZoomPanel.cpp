/*
 * Turns pinch, wheel and drag input into a goal scale and a goal position, then eases the content
 * towards them. Each frame SetPanelPos first applies the goals left by earlier gestures; after
 * that either Zoom and Move read two fingers or MouseStep reads the mouse. An accepted gesture
 * stamps lastControlTime, and two seconds after the last stamp the panel stops easing and
 * re-tiling. Gestures therefore write only goals, and SetPanelPos alone moves the content.
 */
#include "tiles/ZoomPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIEventSystem.h"

void ZoomPanel::Awake() {
    if (!RT) RT = transform();
}

void ZoomPanel::Start() {
    if (RectTransform* c = content.get()) {
        // The starting scale is the baseline at which one pattern tile measures paternOriginSize.
        // The goals start from the content's own pose, so the easing does not pull it towards the
        // default goals.
        contentOriginScale = goalScale = {c->localScale.x, c->localScale.y};
        goalPos = c->anchoredPosition;
    }
    // The pattern is tiled once from the start, before any gesture: the idle panel never re-tiles it.
    RetilePattern();
}

void ZoomPanel::Update() {
    SetPanelPos();
    const auto& touches = Input::touches();
    // Both fingers must move in the same frame. Otherwise the stored distance and centre are
    // dropped below, and the next two-finger frame only records a new baseline, so the content
    // does not jump.
    if (touches.size() == 2 && touches[0].phase == TouchPhase::Moved &&
        touches[1].phase == TouchPhase::Moved) {
        Zoom();
        Move();
        lastControlTime = Time::time();
        return;
    }
    previousTouchDistance = -1;
    previousTouchCenterPos = {-1, -1};
    MouseStep();
}

void ZoomPanel::Zoom() {
    RectTransform* c = content.get();
    if (!c || Input::touchCount() < 2) return;
    const float d = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    // The first frame of a pinch has no earlier distance (-1) and only stores one; the test also
    // keeps the division defined. Fingers going from 200 to 220 pixels apart give a ratio of 1.1,
    // so a goal of 1 becomes 1.1.
    if (previousTouchDistance > 0) {
        const float ratio = d / previousTouchDistance;
        // The limits are checked against the current scale, so the goal may pass them by one step.
        if (ratio < 1 && c->localScale.x >= minScale && c->localScale.y >= minScale) goalScale *= ratio;
        if (ratio > 1 && c->localScale.x <= maxScale && c->localScale.y <= maxScale) goalScale *= ratio;
    }
    previousTouchDistance = d;
}

void ZoomPanel::Move() {
    if (Input::touchCount() < 2) return;
    const Vector2 centre = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
    if (previousTouchCenterPos.x >= 0 && previousTouchCenterPos.y >= 0)
        goalPos += centre - previousTouchCenterPos;
    previousTouchCenterPos = centre;
}

// Needs both content and RT; SetPanelPos checks them before it calls this.
void ZoomPanel::ClampToRange(Vector2& pos) const {
    const RectTransform* c = content.get();
    const RectTransform* panel = RT.get();
    const Vector2 contentSize = Vector2::Scale(c->rect().size(), {c->localScale.x, c->localScale.y});
    const Vector2 panelSize =
        Vector2::Scale(panel->rect().size(), {panel->localScale.x, panel->localScale.y});
    // Half the size difference limits the offset either way: content 800 wide in a panel of 600
    // may shift from -100 to 100. The absolute value lets the same rule serve smaller content: 400
    // in 600 also gives 100.
    const Vector2 half{std::fabs(panelSize.x - contentSize.x) / 2,
                       std::fabs(panelSize.y - contentSize.y) / 2};
    pos.x = std::max(std::min(pos.x, half.x), -half.x);
    pos.y = std::max(std::min(pos.y, half.y), -half.y);
}

void ZoomPanel::SetPanelPos() {
    RectTransform* c = content.get();
    if (!c || !RT) return;
    if (Time::time() - lastControlTime > 2) return;
    ClampToRange(goalPos);
    Vector2 current = c->anchoredPosition;
    ClampToRange(current);
    c->anchoredPosition = current;
    // A frame of 0.02 s covers a fifth of the remaining way; from 0.1 s upwards the clamp to 1
    // lands on the goal without overshooting.
    const float t = Mathf::Clamp01(Time::deltaTime() * 10);
    const Vector2 scale = Vector2::Lerp({c->localScale.x, c->localScale.y}, goalScale, t);
    c->localScale = {scale.x, scale.y, 0};
    c->anchoredPosition = Vector2::Lerp(c->anchoredPosition, goalPos, t);
    RetilePattern();
}

void ZoomPanel::RetilePattern() {
    RawImage* background = paternBackground.get();
    const RectTransform* c = content.get();
    if (!background || !c || contentOriginScale.x == 0 || contentOriginScale.y == 0) return;
    const Vector2 s{c->localScale.x / contentOriginScale.x, c->localScale.y / contentOriginScale.y};
    const Vector2 tile = Vector2::Scale(paternOriginSize, s);
    if (tile.x <= 0 || tile.y <= 0) return;
    const Vector2 b = background->transform()->rect().size();
    const Vector2 uvSize{b.x / tile.x, b.y / tile.y};
    // The part of a tile left over between the background's edge and its middle. Taking it off
    // puts a tile corner at the middle, so the pattern grows from there: width 640 and tile 48
    // leave 32, which is 0.67 of a tile, and half of uvSize 13.33 minus 0.67 is 6, a whole number.
    const Vector2 base{std::fmod(b.x / 2, tile.x) / tile.x, std::fmod(b.y / 2, tile.y) / tile.y};
    const Vector2 pos = c->anchoredPosition;
    const Vector2 uvPos{-(base.x + pos.x / tile.x), -(base.y + pos.y / tile.y)};
    background->uvRect = {uvPos.x, uvPos.y, uvSize.x, uvSize.y};
    background->SetVerticesDirty();
}

const Camera* ZoomPanel::LayerCamera() const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    return canvas ? canvas->worldCamera.get() : nullptr;
}

float ZoomPanel::PixelsPerUnit() const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float f = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    // The result is above zero in every case, because DragPan divides by it.
    return f > 0 ? f : 1.0f;
}

bool ZoomPanel::Contains(Vector2 screenPos) const {
    if (!RT || !RectTransformUtility::RectangleContainsScreenPoint(RT.get(), screenPos, LayerCamera()))
        return false;
    // Only where the panel is what the pointer sees: not under a panel laid over it (the colours).
    for (GameObject* hit = UIEventSystem::Get().RaycastTopmost(screenPos); hit; hit = hit->parent())
        if (hit == gameObject()) return true;
    return false;
}

void ZoomPanel::MouseStep() {
    const Vector2 pointer = Input::hoverPosition();
    if (const float notches = Input::mouseScrollDelta(); notches != 0 && Contains(pointer))
        WheelZoom(notches, pointer);
    const bool held = Input::GetMouseButton(1) || Input::GetMouseButton(2);
    if (!held) {
        dragging_ = false;
        return;
    }
    if (!dragging_) {
        // A drag starts only on the panel; once started it follows the pointer anywhere.
        if ((Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2)) && Contains(pointer)) {
            dragging_ = true;
            lastDragPos_ = pointer;
        }
        return;
    }
    DragPan(pointer - lastDragPos_);
    lastDragPos_ = pointer;
}

void ZoomPanel::WheelZoom(float notches, Vector2 screenPos) {
    RectTransform* c = content.get();
    if (!c || !RT || goalScale.x <= 0 || goalScale.y <= 0) return;
    // The wheel can turn many notches before the content catches up, so its goal stays inside the
    // limits (a pinch may pass them by one step, as fingers cannot move that fast).
    const float wanted = std::clamp(goalScale.x * std::pow(wheelZoomStep, notches), minScale, maxScale);
    // A goal of 9.5 turned up one notch would be 10.925; the clamp makes it 10 and the ratio about
    // 1.05. The position uses this reduced ratio too, so the view does not drift at the limit.
    const float ratio = wanted / goalScale.x;
    if (ratio == 1) return;
    // Keep the content point under the pointer where it is: scale the pointer's offset from the
    // goal position by the same ratio.
    Vector2 local;
    // With the goal position at 0 and the pointer at 100, a ratio of 1.15 gives 100 - 115 = -15;
    // the point that was at 100 then lands at 115 - 15 = 100.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(RT.get(), screenPos, LayerCamera(), local))
        goalPos = local - (local - goalPos) * ratio;
    goalScale *= ratio;
    lastControlTime = Time::time();
}

void ZoomPanel::DragPan(Vector2 screenDelta) {
    // A button held still does not renew lastControlTime, so the panel can go idle in the middle
    // of a drag.
    if (screenDelta == Vector2{}) return;
    goalPos += screenDelta / PixelsPerUnit();
    lastControlTime = Time::time();
}
