/*
 * Lays records out in numbered slots on a grid and shows them with a limited set of pooled items.
 * Fill does the layout in a fixed order, as later steps read the results of earlier ones: line
 * count, padding, spacing, item size, content size, then the items. After that LateUpdate drives
 * the list: it lays out again if the viewport changed size, scales items, recycles them and
 * perhaps snaps. Scrolling, snapping and recycling share the content's anchoredPosition, while
 * preScrollValue carries the scroll value from one frame to the next to show movement and its
 * direction.
 */
#include "lobby/DynamicScrollBase.h"

#include <algorithm>
#include <cmath>

#include "lobby/DynamicScrollItemBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectGenerator.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/ui/RectTransform.h"

namespace {
// Accepts null, so callers can hand back the result of a failed GenerateObject without a check.
void ReturnToPool(GameObject* go) {
    if (go) ObjectGenerator::Instance()->UnActiveObject(go);
}
}  // namespace

Vector2 DynamicScrollBase::viewportSize() const {
    return viewRect()->rect().size();
}

float DynamicScrollBase::AxisValue() {
    const Vector2 v = normalizedPosition();
    return isVertical() ? v.y : v.x;
}

Vector2 DynamicScrollBase::GetItemPosition(int i) const {
    const int n = std::max(1, itemCountInLine);
    const int q = i / n;
    const int r = i - q * n;
    const int row = isVertical() ? q : r;
    const int column = isVertical() ? r : q;
    const float x =
        resultPadding_Left + static_cast<float>(column) * (itemSize.x + resultSpacing_X) + itemSize.x / 2;
    const float y =
        -(resultPadding_Top + static_cast<float>(row) * (itemSize.y + resultSpacing_Y)) - itemSize.y / 2;
    return {x, y};
}

// Anchors to the content's top-left corner and pivots on the item's middle, which is what makes
// GetItemPosition's centres valid as anchoredPosition. Recycling uses it too, so a moved item also
// gets the current itemSize.
void DynamicScrollBase::SetItemTransform(RectTransform* rect, int i) const {
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = itemSize;
    rect->anchoredPosition = GetItemPosition(i);
}

void DynamicScrollBase::Fill(const ObjectTemplate* itemTemplate, const ObjectTemplate* lastItem,
                             const ObjectTemplate* firstItem) {
    // Everything goes back to the pool first, so the size probe below reuses a copy instead of making one.
    ReturnAll();
    // The template's size is that of a fresh copy: take one from the pool and give it back.
    Vector2 templateSize = itemSize;
    // Without a template the previous itemSize stands.
    if (itemTemplate) {
        if (GameObject* probe =
                ObjectGenerator::Instance()->GenerateObject(itemTemplate, content->gameObject())) {
            templateSize = probe->transform()->sizeDelta;
            ReturnToPool(probe);
        }
    }
    itemSize = templateSize;
    const int count = DataCount();
    SetAutoItemCount(templateSize);
    const int n = std::max(1, itemCountInLine);
    // The extra last element takes a slot of its own: 7 records and a last element at 3 per line
    // make 8 slots, so 3 lines.
    const int slots = count + (lastItem ? 1 : 0);
    lineCount = slots / n + (slots % n ? 1 : 0);
    const Vector2 view = viewportSize();
    const float viewLength = isVertical() ? view.y : view.x;
    const float templateLength = isVertical() ? templateSize.y : templateSize.x;
    const int linesInView =
        templateLength > 0 ? static_cast<int>(std::floor(viewLength / templateLength)) : 0;
    // Two lines more than fit whole, so partly shown lines at both edges are covered: a 500
    // viewport with 120 items fits 4 lines and gets 6.
    itemCountInContentRect = n * (linesInView + 2);
    SetPadding(templateSize);
    SetSpacing(templateSize);
    SetItemSize(templateSize);
    SetContentSizeAndPos();
    GenerateItem(itemTemplate, lastItem, firstItem);
    // Lies outside the 0 to 1 scroll range, so ShrinkItemOutFocus below sees a changed value and
    // scales the new items instead of returning early.
    preScrollValue = -0.1f;
    OnListStart(true);
    OnListEnd(true);
    ShrinkItemOutFocus();
    DoSnap();
    filledItem_ = itemTemplate;
    filledLast_ = lastItem;
    filledFirst_ = firstItem;
    filledViewport_ = view;
    filled_ = true;
}

// The record must be found before Fill, which replaces the items, their size and the content
// position that the search compares. For example, with 100-high items, no gaps and the content at
// y = 250, the centres are 50, 150, 250, so record 2 is kept.
void DynamicScrollBase::RefillForNewViewport() {
    // The first record whose centre lies past the viewport's start edge (the live items include some
    // just outside it).
    int first = -1;
    const Vector2 at = content->anchoredPosition;
    for (const Ref<DynamicScrollItemBase>& item : items) {
        const DynamicScrollItemBase* it = item.get();
        if (!it || it->index < 0) continue;
        const Vector2 centre = GetItemPosition(it->index);
        const bool inView = isVertical() ? -centre.y >= at.y : centre.x >= -at.x;
        if (inView && (first < 0 || it->index < first)) first = it->index;
    }
    Fill(filledItem_, filledLast_, filledFirst_);
    if (first > 0) MoveScrollByIndex(first, false, 0, MoveScrollIndexType::First);
}

// Counts how many templates it takes to cover the viewport across the scroll axis and uses one
// fewer, but at least 1. A width of 500 with 120-wide items needs 5, so 4 go in a line. Spacing
// and padding are not counted, as they are worked out later.
void DynamicScrollBase::SetAutoItemCount(Vector2 templateSize) {
    if (!setAutoItemCount) return;
    const Vector2 view = viewportSize();
    const float cross = isVertical() ? view.x : view.y;
    const float size = isVertical() ? templateSize.x : templateSize.y;
    int k = 0;
    if (cross > 0 && size > 0)
        for (float sum = 0; sum < cross; sum += size) ++k;
    itemCountInLine = std::max(1, k - 1);
}

// In viewport mode a ratio gives the distance from the viewport's edge to the item's centre, hence
// the half item taken off. Height 800, ratio 0.5 and item height 100 give 350, which puts the
// first centre at 400, the middle.
void DynamicScrollBase::SetPadding(Vector2 t) {
    if (!paddingByViewportSize) {
        resultPadding_Top = padding_top;
        resultPadding_Bottom = padding_bottom;
        resultPadding_Left = padding_left;
        resultPadding_Right = padding_right;
        return;
    }
    const Vector2 v = viewportSize();
    resultPadding_Top = std::max(0.0f, v.y * padding_top_ratio - t.y / 2);
    resultPadding_Bottom = std::max(0.0f, v.y * padding_bottom_ratio - t.y / 2);
    resultPadding_Left = std::max(0.0f, v.x * padding_left_ratio - t.x / 2);
    resultPadding_Right = std::max(0.0f, v.x * padding_right_ratio - t.x / 2);
}

// In viewport mode the ratio sets the distance between neighbouring centres, not the gap: width
// 600, ratio 0.5 and item width 200 leave a gap of 100. The result is negative, and items overlap,
// when that distance is less than the item.
void DynamicScrollBase::SetSpacing(Vector2 t) {
    const Vector2 v = viewportSize();
    resultSpacing_X = spacingByViewportSize_X ? v.x * spacingRatio_X - t.x : spacing_X;
    resultSpacing_Y = spacingByViewportSize_Y ? v.y * spacingRatio_Y - t.y : spacing_Y;
}

// Changes the size only across the scroll axis, sharing out what padding and gaps leave. Width 620
// with 3 columns and gaps of 10 gives (620 - 20) / 3 = 200; a 150-wide template grows to 200 with
// fillItemSize and stays 150 without it.
void DynamicScrollBase::SetItemSize(Vector2 t) {
    const Vector2 v = viewportSize();
    const float n = static_cast<float>(std::max(1, itemCountInLine));
    itemSize = t;
    if (isVertical()) {
        const float w = (v.x - (resultSpacing_X * (n - 1) + resultPadding_Left + resultPadding_Right)) / n;
        itemSize.x = fillItemSize ? w : std::min(w, t.x);
    } else {
        const float h = (v.y - (resultSpacing_Y * (n - 1) + resultPadding_Top + resultPadding_Bottom)) / n;
        itemSize.y = fillItemSize ? h : std::min(h, t.y);
    }
}

// The top-left pivot makes anchoredPosition the scroll offset: y grows from 0 as a vertical list
// scrolls on, x falls from 0 as a horizontal one does. For a 1000-long content in a 400 viewport,
// End gives y = 600 or x = -600.
void DynamicScrollBase::SetContentSizeAndPos() {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 v = viewportSize();
    const float lines = static_cast<float>(lineCount);
    const float gaps = static_cast<float>(std::max(0, lineCount - 1));
    c->pivot = {0, 1};
    Vector2 p;
    if (isVertical()) {
        const float H =
            itemSize.y * lines + resultSpacing_Y * gaps + resultPadding_Top + resultPadding_Bottom;
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->sizeDelta = {0, H};
        if (contentStartPos == ScrollStartPos::Center) p.y = (H - v.y) / 2;
        if (contentStartPos == ScrollStartPos::End) p.y = H - v.y;
    } else {
        const float W =
            itemSize.x * lines + resultSpacing_X * gaps + resultPadding_Left + resultPadding_Right;
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->sizeDelta = {W, 0};
        if (contentStartPos == ScrollStartPos::Center) p.x = (v.x - W) / 2;
        if (contentStartPos == ScrollStartPos::End) p.x = v.x - W;
    }
    // Content shorter than the viewport would give an offset of the wrong sign for Center or End;
    // it stays at the start instead.
    c->anchoredPosition = {std::min(0.0f, p.x), std::max(0.0f, p.y)};
}

void DynamicScrollBase::GenerateItem(const ObjectTemplate* itemTemplate, const ObjectTemplate* lastItem,
                                     const ObjectTemplate* firstItem) {
    ObjectGenerator* pool = ObjectGenerator::Instance();
    GameObject* parent = content->gameObject();
    const int count = DataCount();
    items.reserve(static_cast<size_t>(std::max(0, std::min(count, itemCountInContentRect))));
    for (int j = 0; itemTemplate && j < count && static_cast<int>(items.size()) < itemCountInContentRect;
         ++j) {
        GameObject* go = pool->GenerateObject(itemTemplate, parent);
        DynamicScrollItemBase* item = go ? go->GetComponent<DynamicScrollItemBase>() : nullptr;
        if (!item) {
            // A template without an item component can never show a record.
            ReturnToPool(go);
            break;
        }
        // Placed before it is bound, so SetData runs with the item's final size and position.
        SetItemTransform(item->transform(), j);
        BindItem(item, j);
        items.emplace_back(item);
    }
    if (lastItem)
        if (GameObject* go = pool->GenerateObject(lastItem, parent)) {
            lastItemRT = go->transform();
            SetItemTransform(go->transform(), count);
        }
    if (firstItem)
        if (GameObject* go = pool->GenerateObject(firstItem, parent)) {
            firstItemRT = go->transform();
            SetItemTransform(go->transform(), -1);
        }
}

// Scales linearly from 1 at the viewport's centre to minShrinkSize at half a viewport away and
// beyond. With minShrinkSize 0.6 and length 800, an item 200 off centre has closeness 0.5 and
// scale 0.8.
void DynamicScrollBase::ShrinkOne(RectTransform* rect, float centre, float viewLength) const {
    const Vector2 pos = rect->anchoredPosition;
    const float d = std::fabs((isVertical() ? pos.y : pos.x) - centre);
    const float half = viewLength / 2;
    const float closeness = half > 0 ? std::clamp(1 - d / half, 0.0f, 1.0f) : 0.0f;
    const float s = minShrinkSize + (1 - minShrinkSize) * closeness;
    rect->localScale = {s, s, rect->localScale.z};
}

void DynamicScrollBase::ShrinkItemOutFocus() {
    if (!shrinkItemOutFocus || !content) return;
    if (AxisValue() == preScrollValue) return;
    const Vector2 v = viewportSize();
    const Vector2 p = content->anchoredPosition;
    // The viewport's centre in content coordinates, where y points up: height 800 with the content
    // at y = 300 gives -700.
    const float centre = isVertical() ? -v.y / 2 - p.y : v.x / 2 - p.x;
    const float length = isVertical() ? v.y : v.x;
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (DynamicScrollItemBase* it = item.get()) ShrinkOne(it->transform(), centre, length);
    if (RectTransform* last = lastItemRT.get()) ShrinkOne(last, centre, length);
    if (!isVertical())
        if (RectTransform* first = firstItemRT.get()) ShrinkOne(first, centre, length);
}

// OnEndDrag arms readyToSnap, and this waits until the remaining fling has slowed below 400 so
// that the glide doesn't cut it short.
void DynamicScrollBase::DoSnap() {
    if (snapItemToCenter && readyToSnap && velocity().Magnitude() < 400) SnapItem();
}

void DynamicScrollBase::SnapItem() {
    const Vector2 v = viewportSize();
    const Vector2 p = content ? content->anchoredPosition : Vector2{};
    float best = INFINITY;
    int chosen = -1;
    auto consider = [&](const RectTransform* rect, int recordIndex) {
        const Vector2 c = rect->anchoredPosition;
        // The content position that would centre this element on both axes, so in a line of
        // several items the sideways offset counts towards the distance too.
        const Vector2 goal{v.x / 2 - c.x, -c.y - v.y / 2};
        const float distance = (p - goal).Magnitude();
        if (distance < best) {
            best = distance;
            chosen = recordIndex;
        }
    };
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (DynamicScrollItemBase* it = item.get()) consider(it->transform(), it->index);
    if (RectTransform* last = lastItemRT.get()) consider(last, DataCount());
    snapSelectItem = chosen;
    // With nothing to choose from, chosen is still -1 and the move returns at once. The last
    // element passes DataCount(), the one index past the records that the move accepts.
    MoveScrollByIndex(chosen, true, 0.5f, MoveScrollIndexType::Center);
    readyToSnap = false;
}

void DynamicScrollBase::MoveScrollByIndex(int index, bool isAnimation, float duration,
                                          MoveScrollIndexType type) {
    RectTransform* c = content.get();
    if (!c || index < 0 || index > DataCount()) return;
    const Vector2 slot = GetItemPosition(index);
    const Vector2 v = viewportSize();
    Vector2 goal = c->anchoredPosition;
    if (isVertical()) {
        const float t = -slot.y;
        // Keeps the start padding between the viewport's edge and the item. With 100-high items,
        // gaps of 10 and padding 20, record 5 has its centre at 620, so the goal is 550 and the
        // item's top, at 570, shows 20 below the edge.
        if (type == MoveScrollIndexType::First) goal.y = t - itemSize.y / 2 - resultPadding_Top;
        if (type == MoveScrollIndexType::Last) goal.y = t + itemSize.y / 2 - v.y + resultPadding_Bottom;
        if (type == MoveScrollIndexType::Center) goal.y = t - v.y / 2;
        // Keeps the goal within the scrollable range, so records near an end may not reach the
        // asked place.
        goal.y = std::clamp(goal.y, 0.0f, std::max(0.0f, c->rect().height - v.y));
    } else {
        if (type == MoveScrollIndexType::First) goal.x = (itemSize.x / 2 + resultPadding_Left) - slot.x;
        if (type == MoveScrollIndexType::Last) goal.x = (v.x - itemSize.x / 2 - resultPadding_Right) - slot.x;
        if (type == MoveScrollIndexType::Center) goal.x = v.x / 2 - slot.x;
        goal.x = std::clamp(goal.x, std::min(0.0f, v.x - c->rect().width), 0.0f);
    }
    // Ends leftover scroll velocity, which would otherwise carry the content away from the goal.
    StopMovement();
    if (isAnimation) {
        snapTween.Kill();
        snapTween = Tween::AnchorPos(c, goal, duration).SetEase(Ease::OutCubic);
    } else {
        c->anchoredPosition = goal;
    }
    // Forced, so both directions are tried whatever preScrollValue says. After a jump forward past
    // the live items, the first call walks them back to record 0 and the second walks them on to
    // the view, binding the records on the way.
    OnListStart(true);
    OnListEnd(true);
    ShrinkItemOutFocus();
    snapSelectItem = index;
}

void DynamicScrollBase::MoveScrollByGoalPos(Vector2 goalPos) {
    if (RectTransform* c = content.get()) c->anchoredPosition = goalPos;
    OnListStart(true);
    OnListEnd(true);
    ShrinkItemOutFocus();
}

void DynamicScrollBase::RefreshAllItem() {
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (DynamicScrollItemBase* it = item.get()) it->Refresh();
}

// Does nothing for a record with no live item; it is bound afresh when scrolling brings it in.
void DynamicScrollBase::RefreshItem(int index) {
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (DynamicScrollItemBase* it = item.get(); it && it->index == index) it->Refresh();
}

// If the live items show records 20 to 27, position 3 is record 23.
DynamicScrollItemBase* DynamicScrollBase::GetScrollItemByIndex(int position) const {
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(position)].get();
}

void DynamicScrollBase::ReturnExtras() {
    if (RectTransform* last = lastItemRT.get()) ReturnToPool(last->gameObject());
    if (RectTransform* first = firstItemRT.get()) ReturnToPool(first->gameObject());
    lastItemRT.reset();
    firstItemRT.reset();
}

// Clearing filled_ also keeps LateUpdate from refilling an emptied list when the viewport changes
// size.
void DynamicScrollBase::ReturnAll() {
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (DynamicScrollItemBase* it = item.get()) ReturnToPool(it->gameObject());
    items.clear();
    ReturnExtras();
    filled_ = false;
}

// Live items stay in place while the list is disabled, so a redraw is enough here.
void DynamicScrollBase::OnEnable() {
    ScrollRect::OnEnable();
    RefreshAllItem();
}

void DynamicScrollBase::OnDisable() {
    ScrollRect::OnDisable();
    snapTween.Kill();
    // Drops a snap still waiting, so it doesn't start when the list is enabled again.
    readyToSnap = false;
}

void DynamicScrollBase::OnDestroy() {
    snapTween.Kill();
}

void DynamicScrollBase::OnBeginDrag(PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    // A glide still running would pull the content against the drag.
    snapTween.Kill();
}

void DynamicScrollBase::OnEndDrag(PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    if (snapItemToCenter) readyToSnap = true;
}

void DynamicScrollBase::LateUpdate() {
    // After the scroll view has moved the content this frame, so items follow it in the same frame.
    ScrollRect::LateUpdate();
    if (!content) return;
    if (filled_) {
        const Vector2 view = viewportSize();
        if (std::fabs(view.x - filledViewport_.x) > 0.5f || std::fabs(view.y - filledViewport_.y) > 0.5f)
            RefillForNewViewport();
    }
    // Must come before ItemScrollRefresh, which stores the current scroll value in preScrollValue;
    // afterwards the list would look unmoved and the scaling would be skipped.
    ShrinkItemOutFocus();
    ItemScrollRefresh();
    DoSnap();
}
