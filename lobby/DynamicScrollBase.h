#pragma once
#include <vector>

#include "lobby/DynamicScrollTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "platform/ui/ScrollRect.h"

class DynamicScrollItemBase;
class GameObject;
class RectTransform;
struct ObjectTemplate;

// A scroll view that shows a long list of records with about one screenful of pooled item objects:
// items are laid out in slots on a grid of lines, and an item that leaves the viewport on one side is
// moved to the other side and given the next record. It can also shrink items away from the centre,
// snap the nearest item to the centre after a drag, and move to a given record. The record type is
// added by DynamicScroll<T>.
class DynamicScrollBase : public ScrollRect {
public:
    ScrollType scrollType = ScrollType::Vertical;
    ScrollStartPos contentStartPos = ScrollStartPos::Start;
    bool setAutoItemCount = false;
    int itemCountInLine = 1;
    bool paddingByViewportSize = false;
    float padding_top = 0, padding_bottom = 0, padding_left = 0, padding_right = 0;
    float padding_top_ratio = 0, padding_bottom_ratio = 0, padding_left_ratio = 0, padding_right_ratio = 0;
    bool spacingByViewportSize_X = false, spacingByViewportSize_Y = false;
    float spacingRatio_X = 0, spacing_X = 0, spacingRatio_Y = 0, spacing_Y = 0;
    bool fillItemSize = false;
    bool shrinkItemOutFocus = false;
    float minShrinkSize = 1;
    bool snapItemToCenter = false;

    Vector2 itemSize;
    int itemCountInContentRect = 0;
    int lineCount = 0;
    float resultSpacing_X = 0, resultSpacing_Y = 0;
    float resultPadding_Top = 0, resultPadding_Bottom = 0, resultPadding_Left = 0, resultPadding_Right = 0;
    // Live items in ascending, consecutive record order.
    std::vector<Ref<DynamicScrollItemBase>> items;
    Ref<RectTransform> lastItemRT, firstItemRT;
    float preScrollValue = 0;
    Tweener snapTween;
    bool readyToSnap = false;
    int snapSelectItem = -1;

    // Scrolls so that record index (N: the extra last element's slot) sits as asked, gliding over
    // duration seconds with isAnimation.
    virtual void MoveScrollByIndex(int index, bool isAnimation, float duration, MoveScrollIndexType type);
    // Glides the item nearest to the viewport centre to the centre.
    virtual void SnapItem();
    void MoveScrollByGoalPos(Vector2 goalPos);
    // Centre of slot index in content coordinates (origin at the content's top-left, y up).
    Vector2 GetItemPosition(int index) const;
    void RefreshAllItem();
    void RefreshItem(int index);
    // The live item at that position of `items` (not a record index), or none.
    DynamicScrollItemBase* GetScrollItemByIndex(int position) const;
    int GetSelectedItem() const { return snapSelectItem; }
    Vector2 viewportSize() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

protected:
    virtual int DataCount() const = 0;
    // Gives item record i (the typed list calls the item's SetData).
    virtual void BindItem(DynamicScrollItemBase* item, int i) = 0;

    // The steps of a fill once the data list is set.
    void Fill(const ObjectTemplate* itemTemplate, const ObjectTemplate* lastItem,
              const ObjectTemplate* firstItem);
    // Returns every item and both extra elements to the pool.
    void ReturnAll();

private:
    bool isVertical() const { return scrollType == ScrollType::Vertical; }
    float AxisValue();
    // Lays the list out again for a viewport that changed size (a resized window), keeping the first
    // record in view.
    void RefillForNewViewport();
    void SetAutoItemCount(Vector2 templateSize);
    void SetPadding(Vector2 templateSize);
    void SetSpacing(Vector2 templateSize);
    void SetItemSize(Vector2 templateSize);
    void SetContentSizeAndPos();
    void GenerateItem(const ObjectTemplate* itemTemplate, const ObjectTemplate* lastItem,
                      const ObjectTemplate* firstItem);
    void SetItemTransform(RectTransform* rect, int i) const;
    void OnListStart(bool doForce);
    void OnListEnd(bool doForce);
    bool RecyclingBlocked(bool doForce) const;
    void ShrinkItemOutFocus();
    void ShrinkOne(RectTransform* rect, float centre, float viewLength) const;
    void ItemScrollRefresh();
    // Rebinds the live items from the slot under the view when none of them is in it; false when
    // some item is in view (or the list needs no recycling).
    bool RestartUnderView();
    void DoSnap();
    void ReturnExtras();

    // What the last Fill laid out, so a new viewport size can be laid out the same way.
    const ObjectTemplate* filledItem_ = nullptr;
    const ObjectTemplate* filledLast_ = nullptr;
    const ObjectTemplate* filledFirst_ = nullptr;
    Vector2 filledViewport_;
    bool filled_ = false;
};
