// The recycling of the live items as the list scrolls: items that leave the view at one end are
// bound to the next records at the other.
#include <algorithm>
#include <cmath>

#include "lobby/DynamicScrollBase.h"
#include "lobby/DynamicScrollItemBase.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// The rectangle from the bottom-left to the top-right world corner, present scale included.
Rect GetWorldRect(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

// Touching counts as overlapping.
bool IsOverlap(const Rect& a, const Rect& b) {
    const Vector2 ca = a.center(), cb = b.center();
    if (std::fabs(ca.x - cb.x) > (a.width + b.width) * 0.5f) return false;
    if (std::fabs(ca.y - cb.y) > (a.height + b.height) * 0.5f) return false;
    return true;
}
}  // namespace

bool DynamicScrollBase::RecyclingBlocked(bool doForce) const {
    if (items.empty() || DataCount() == 0 || !items.front() || !items.back()) return true;
    if (doForce) return false;
    return (items.front()->index == 0 && preScrollValue < 0) ||
           (items.back()->index == DataCount() - 1 && preScrollValue > 1);
}

void DynamicScrollBase::OnListStart(bool doForce) {
    if (RecyclingBlocked(doForce)) return;
    const Rect view = GetWorldRect(viewRect());
    for (;;) {
        DynamicScrollItemBase* last = items.back().get();
        const int first = items.front()->index;
        if (IsOverlap(GetWorldRect(last->transform()), view) || first <= 0) return;
        const int k = first - 1;
        SetItemTransform(last->transform(), k);
        BindItem(last, k);
        std::rotate(items.rbegin(), items.rbegin() + 1, items.rend());
    }
}

void DynamicScrollBase::OnListEnd(bool doForce) {
    if (RecyclingBlocked(doForce)) return;
    const Rect view = GetWorldRect(viewRect());
    const int count = DataCount();
    for (;;) {
        DynamicScrollItemBase* first = items.front().get();
        if (IsOverlap(GetWorldRect(first->transform()), view)) return;
        const int last = items.back()->index;
        if (last >= count - 1) return;
        const int k = last + 1;
        SetItemTransform(first->transform(), k);
        BindItem(first, k);
        std::rotate(items.begin(), items.begin() + 1, items.end());
    }
}

bool DynamicScrollBase::RestartUnderView() {
    const int count = DataCount();
    const int live = static_cast<int>(items.size());
    if (items.empty() || count <= live || !content) return false;
    const Rect view = GetWorldRect(viewRect());
    for (const Ref<DynamicScrollItemBase>& item : items)
        if (!item || IsOverlap(GetWorldRect(item->transform()), view)) return false;
    // The first slot of the line at the view's leading edge, in content coordinates (the content
    // hangs from its top-left corner), with the live items laid out from there, inside the records.
    const Vector2 p = content->anchoredPosition;
    const float lead = isVertical() ? p.y - resultPadding_Top : -p.x - resultPadding_Left;
    const float pitch = isVertical() ? itemSize.y + resultSpacing_Y : itemSize.x + resultSpacing_X;
    const int perLine = std::max(1, itemCountInLine);
    // A slot touching the edge counts as shown, as it does for the walks.
    const int line = pitch > 0 ? static_cast<int>(std::floor((lead - 1) / pitch)) : 0;
    int first = std::clamp(line * perLine, 0, count - live);
    first -= first % perLine;  // a whole line
    for (int j = 0; j < live; ++j) {
        DynamicScrollItemBase* item = items[static_cast<size_t>(j)].get();
        SetItemTransform(item->transform(), first + j);
        BindItem(item, first + j);
    }
    return true;
}

void DynamicScrollBase::ItemScrollRefresh() {
    // A jump that left every live item outside the view (a fling, an overshoot past the end) starts
    // again from the slot under the view instead of walking the items back one record at a time,
    // which with nothing in view never stops before the first record.
    RestartUnderView();
    const float v = AxisValue();
    // Vertically 1 is the start; horizontally 1 is the end.
    const bool towardsStart = isVertical() ? preScrollValue < v : preScrollValue > v;
    const bool towardsEnd = isVertical() ? preScrollValue > v : preScrollValue < v;
    if (towardsStart)
        OnListStart(false);
    else if (towardsEnd)
        OnListEnd(false);
    preScrollValue = v;
}
