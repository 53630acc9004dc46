/*
 * Drives a DynamicScroll of integer records through direct calls and simulated input, and checks
 * that a small set of pooled items keeps the viewport covered. SetUp builds the canvas, the
 * viewport and an empty list; a test then sets the layout fields it needs before calling Fill,
 * which hands the records to SetScroll. Because record i holds the value i, ExpectConsecutive can
 * spot an item showing the wrong record, while ExpectViewportCovered spots a gap at either edge.
 * The static counters of the probe item tell building an object apart from giving an existing one
 * new data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lobby/DynamicScroll.h"
#include "platform/core/ObjectGenerator.h"
#include "tests/ui/UiTestHelpers.h"

namespace {
// The expected positions below rest on this size: with no spacing, ten lines fill the 1000 high
// viewport exactly and three items fill its 600 width.
constexpr float kItemW = 200, kItemH = 100;

// Counts what the list does to its items. The value is kept beside the base's index so that a test
// can compare the two and catch an item moved to a slot without its data.
class ProbeItem : public DynamicScrollItem<int> {
public:
    int value = -1;
    int refreshes = 0;
    void SetData(int newData, int newIndex, DynamicScroll<int>* parent) override {
        DynamicScrollItem<int>::SetData(newData, newIndex, parent);
        value = newData;
        ++setDataCalls();
    }
    void Refresh() override { ++refreshes; }
    // Awake runs once for a newly built component and not when a pooled one is taken again, so
    // made() counts objects built, not objects shown.
    void Awake() override { ++made(); }
    // Returns a reference so that SetUp can write zero through it; the count is shared by all
    // items and outlives a test.
    static int& made() {
        static int count = 0;
        return count;
    }
    static int& setDataCalls() {
        static int calls = 0;
        return calls;
    }
};

class ProbeScroll : public DynamicScroll<int> {};

// Runs again at each Fill under the same name. The refill tests depend on the copies pooled under
// that name staying usable after this.
const ObjectTemplate* ItemTemplate() {
    return ObjectGenerator::RegisterTemplate("ProbeItem", [](GameObject* parent) {
        GameObject* go = GameObject::Create("ProbeItem", parent);
        go->transform()->sizeDelta = {kItemW, kItemH};
        go->AddComponent<ProbeItem>();
        return go;
    });
}

// Carries no ProbeItem, so the extra elements change neither counter.
const ObjectTemplate* ExtraTemplate() {
    return ObjectGenerator::RegisterTemplate("ProbeExtra", [](GameObject* parent) {
        GameObject* go = GameObject::Create("ProbeExtra", parent);
        go->transform()->sizeDelta = {kItemW, kItemH};
        return go;
    });
}

// A 600 x 1000 viewport in the middle of a 720 x 1280 canvas with a list of records 0..N-1.
class DynamicScrollTest : public UiFixture {
protected:
    // The counters are static and would carry over from the test before, so they are zeroed before
    // any list exists.
    void SetUp() override {
        UiFixture::SetUp();
        ProbeItem::setDataCalls() = 0;
        ProbeItem::made() = 0;
        Canvas* canvas = MakeCanvas();
        GameObject* view = GameObject::Create("Viewport", canvas->gameObject());
        view->transform()->Place({0.5f, 0.5f}, {600, 1000});
        view->AddComponent<Image>()->color = Color::clear();
        GameObject* content = GameObject::Create("Content", view);
        // The list sits on the viewport object itself, so list->transform() is the viewport: the
        // tests drag inside its rectangle and resize it through that.
        list = view->AddComponent<ProbeScroll>();
        list->content = content->transform();
        list->horizontal = false;
        list->vertical = true;
    }

    // Replaces the records with 0..count-1 and lays the list out anew. The list is given the
    // address of the data member, so the records live as long as the fixture. Null stands for an
    // extra element that is not wanted.
    void Fill(int count, bool extraLast = false, bool extraFirst = false) {
        data.clear();
        for (int i = 0; i < count; ++i) data.push_back(i);
        list->SetScroll(&data, ItemTemplate(), extraLast ? ExtraTemplate() : nullptr,
                        extraFirst ? ExtraTemplate() : nullptr);
    }

    // Keeps the order of list->items without sorting, so front() and back() mean the lowest and
    // highest live record only while ExpectConsecutive holds.
    std::vector<int> LiveIndices() const {
        std::vector<int> out;
        for (const Ref<DynamicScrollItemBase>& item : list->items) out.push_back(item->index);
        return out;
    }

    // Items hold consecutive ascending records, each drawn from its own record.
    void ExpectConsecutive() const {
        // An empty list passes without a check, so tests that need live items must ask for them
        // separately. A failed ASSERT leaves this helper only, not the calling test.
        for (size_t i = 0; i < list->items.size(); ++i) {
            const auto* item = dynamic_cast<const ProbeItem*>(list->items[i].get());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->value, item->index);
            if (i > 0) {
                EXPECT_EQ(item->index, list->items[i - 1]->index + 1);
            }
        }
    }

    // Every record slot that shows in the viewport has a live item.
    void ExpectViewportCovered() const {
        // Looks only at the first and last live index; that nothing is missing between them is for
        // ExpectConsecutive to show. It fits vertical lists with one item per line and a viewport
        // 1000 high.
        const std::vector<int> live = LiveIndices();
        ASSERT_FALSE(live.empty());
        // The content's y grows as the list scrolls down, so it is the distance from the content's
        // top to the viewport's top.
        const float py = list->content->anchoredPosition.y;
        const float top = py, bottom = py + 1000;
        // The first slot whose bottom edge reaches the viewport's top, the last whose top reaches its bottom.
        const int firstShown = static_cast<int>(
            std::ceil((top - list->resultPadding_Top - kItemH) / (kItemH + list->resultSpacing_Y)));
        // With spacing 10, no padding and y 550, the first slot is ceil(450 / 110) = 5, which
        // spans 550 to 650, and the last is 1550 / 110 = 14, whose top is at 1540.
        const int lastShown =
            static_cast<int>((bottom - list->resultPadding_Top) / (kItemH + list->resultSpacing_Y));
        // The limits cover a list pulled past its ends: above the start the computed first slot is
        // negative and record 0 is enough, and beyond the end the last record is enough.
        EXPECT_LE(live.front(), std::max(0, firstShown));
        EXPECT_GE(live.back(), std::min(static_cast<int>(data.size()) - 1, lastShown));
    }

    ProbeScroll* list = nullptr;
    std::vector<int> data;
};
}  // namespace

// Vertical lists fill a row before going down, horizontal ones fill a column before going right.
// Slot 3 with two per line is row 1, column 1 either way: x = 10 + 205 + 100 = 315, y = -(20 + 107
// + 50) = -177. Slot -1 is one step back across the line, not the end of a previous line: x = 10 -
// 205 + 100 = -95. With one per line that step leads a row up instead, to y = 37.
TEST_F(DynamicScrollTest, SlotGeometryFollowsLinesPaddingAndSpacing) {
    struct Case {
        ScrollType type;
        int perLine;
        int index;
        Vector2 centre;
    };
    // Padding left 10, top 20; spacing 5 across, 7 down; items 200 x 100 (not stretched).
    const Case cases[] = {
        {ScrollType::Vertical, 2, 0, {110, -70}},    {ScrollType::Vertical, 2, 3, {315, -177}},
        {ScrollType::Vertical, 2, -1, {-95, -70}},   {ScrollType::Vertical, 1, -1, {110, 37}},
        {ScrollType::Horizontal, 2, 3, {315, -177}}, {ScrollType::Horizontal, 2, 2, {315, -70}},
        {ScrollType::Horizontal, 2, -1, {110, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " n " << c.perLine << " i " << c.index);
        list->scrollType = c.type;
        list->itemCountInLine = c.perLine;
        list->padding_left = 10;
        list->padding_top = 20;
        list->spacing_X = 5;
        list->spacing_Y = 7;
        // Filled after the settings, because the layout has to be worked out from them.
        Fill(10);
        const Vector2 p = list->GetItemPosition(c.index);
        EXPECT_FLOAT_EQ(p.x, c.centre.x);
        EXPECT_FLOAT_EQ(p.y, c.centre.y);
    }
}

// The last extra takes the slot after the records: with 7 records and 3 per line that is slot 7,
// row 2 and column 1, so the 8 elements need 3 lines. The first extra takes slot -1, one column
// left of record 0, which puts its centre at -200 + 100 = -100.
TEST_F(DynamicScrollTest, ExtraElementsTakeTheSlotsAroundTheRecords) {
    list->itemCountInLine = 3;
    Fill(7, true, true);
    EXPECT_EQ(list->lineCount, 3);
    ASSERT_TRUE(list->lastItemRT);
    const Vector2 last = list->lastItemRT->anchoredPosition;
    EXPECT_FLOAT_EQ(last.x, 1 * kItemW + kItemW / 2) << "row 2, column 1";
    EXPECT_FLOAT_EQ(last.y, -(2 * kItemH) - kItemH / 2);
    ASSERT_TRUE(list->firstItemRT);
    EXPECT_FLOAT_EQ(list->firstItemRT->anchoredPosition.x, -kItemW / 2);

    // No records: the extra element alone in slot 0, the content one line high.
    list->itemCountInLine = 1;
    list->padding_top = 20;
    list->padding_bottom = 30;
    Fill(0, true);
    EXPECT_TRUE(list->items.empty());
    EXPECT_FLOAT_EQ(list->lastItemRT->anchoredPosition.y, -20 - kItemH / 2);
    EXPECT_FLOAT_EQ(list->content->rect().height, kItemH + 50);
    // The first fill made two extras and both went back to the pool; this fill asked for the last
    // one only, so one of them is still there.
    EXPECT_EQ(ObjectGenerator::Instance()->PooledCount("ProbeExtra"), 1)
        << "the refill returned the old extras";
}

TEST_F(DynamicScrollTest, AutoItemCountAndStartPositions) {
    list->setAutoItemCount = true;
    Fill(5);
    // An exact fit does not count: 600 / 200 is 3, yet 2 is expected.
    EXPECT_EQ(list->itemCountInLine, 2) << "a viewport exactly three items wide holds 2 per line";

    list->setAutoItemCount = false;
    list->itemCountInLine = 1;
    list->contentStartPos = ScrollStartPos::End;
    // Three records are 300 high, less than the viewport, so there is nothing to scroll and the
    // End setting must not shift them.
    Fill(3);
    EXPECT_EQ(list->content->anchoredPosition, Vector2(0, 0)) << "a short list starts at the start";
    // A hundred records are 10000 high, which leaves 9000 to scroll: End starts at 9000 and Center
    // at 4500. The items must be right at once, as no frame runs in between.
    Fill(100);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 100 * kItemH - 1000);
    EXPECT_EQ(list->items.back()->index, 99);
    list->contentStartPos = ScrollStartPos::Center;
    Fill(100);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, (100 * kItemH - 1000) / 2);
    ExpectConsecutive();
}

TEST_F(DynamicScrollTest, FlingingRecyclesAFixedSetOfItemsOverConsecutiveRecords) {
    list->spacing_Y = 10;
    Fill(1000);
    // Twelve items with spacing 10 span 1310 against a viewport of 1000, which leaves spare items
    // to move ahead of the scroll.
    ASSERT_EQ(list->itemCountInContentRect, 12);
    ASSERT_EQ(list->items.size(), 12u);
    // Taken after the first fill, so a later difference can only come from scrolling.
    const int objects = ProbeItem::made();
    list->SetVelocity({0, 6000});
    // Checked after each frame, since a gap that the next frame closes would not show at the end.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ExpectConsecutive();
        ExpectViewportCovered();
    }
    EXPECT_GT(list->items.front()->index, 20) << "the fling went well down the list";
    // The way back needs the opposite recycling, with items moving from the bottom of the list to
    // the top.
    list->SetVelocity({0, -6000});
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ExpectConsecutive();
        ExpectViewportCovered();
    }
    EXPECT_EQ(ProbeItem::made(), objects) << "scrolling makes no objects";
    EXPECT_EQ(list->items.size(), 12u);
}

// Pulling down at the start opens empty space above record 0. There is no earlier record to show,
// so no item may be given new data, neither during the pull nor in the frames after it.
TEST_F(DynamicScrollTest, PullingPastTheTopRecyclesNothing) {
    Fill(100);
    const int calls = ProbeItem::setDataCalls();
    const Vector2 centre = ScreenRect(list->transform()).center();
    Drag(centre, centre + Vector2(0, -300), 10);
    Frames(5);
    EXPECT_EQ(ProbeItem::setDataCalls(), calls);
    EXPECT_EQ(LiveIndices().front(), 0);
}

// First and Last keep the padding in view beside the record: its top at 5520 less 20 gives 5500,
// and its bottom at 5620 plus 30 less 1000 gives 4650. Center gives 5570 - 500 = 5070. Results
// outside the scroll range are held at its ends, as for index 0, where 70 - 500 = -430 becomes 0.
TEST_F(DynamicScrollTest, MoveScrollByIndexPlacesTheRecordAtTheAskedEdge) {
    list->padding_top = 20;
    list->padding_bottom = 30;
    list->spacing_Y = 10;
    Fill(100, true);
    // Record 50's centre is 20 + 50 * 110 + 50 = 5570 below the content's top.
    struct Case {
        int index;
        MoveScrollIndexType type;
        float py;
    };
    // The extra element makes 101 slots with 100 gaps: 20 + 10100 + 1000 + 30 = 11150 high, less
    // the viewport, is 10150.
    const float farthest = 20 + 101 * kItemH + 100 * 10 + 30 - 1000;
    const Case cases[] = {
        {50, MoveScrollIndexType::First, 5500},       {50, MoveScrollIndexType::Last, 4650},
        {50, MoveScrollIndexType::Center, 5070},      {0, MoveScrollIndexType::Center, 0},
        {100, MoveScrollIndexType::Center, farthest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " type " << static_cast<int>(c.type));
        // Without animation the position, the selection and the live items must all be right when
        // the call returns; no frame is run before the checks.
        list->MoveScrollByIndex(c.index, false, 0.5f, c.type);
        EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, c.py);
        EXPECT_EQ(list->GetSelectedItem(), c.index);
        ExpectConsecutive();
        ExpectViewportCovered();
        const std::vector<int> live = LiveIndices();
        // Index 100 is the extra element and has no record, so record 99 stands in for it.
        EXPECT_LE(live.front(), std::min(c.index, 99));
        EXPECT_GE(live.back(), std::min(c.index, 99));
    }
    list->MoveScrollByIndex(101, false, 0.5f, MoveScrollIndexType::Center);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, farthest) << "past the extra slot nothing moves";
    // Still at the far end from the call before, so a move to the start would show here.
    list->MoveScrollByIndex(-1, false, 0.5f, MoveScrollIndexType::Center);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, farthest);
}

TEST_F(DynamicScrollTest, AnimatedMoveGlidesAndADragStopsIt) {
    Fill(100);
    list->MoveScrollByIndex(40, true, 0.5f, MoveScrollIndexType::First);
    // Slightly longer than the half second of the glide, so the content has arrived.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(list->content->anchoredPosition.y, 40 * kItemH);
    EXPECT_EQ(LiveIndices().front(), 39) << "record 39 touches the top edge, which counts as in view";
    ExpectConsecutive();

    list->MoveScrollByIndex(0, true, 1.0f, MoveScrollIndexType::First);
    // Ten frames are only part of the one second glide, so the tween is still running when the
    // pointer goes down.
    Frames(10);
    const Vector2 centre = ScreenRect(list->transform()).center();
    Input::PointerDown(0, centre);
    Frames(1);
    // Press and move fall in separate frames, and it is after the move that the tween must be
    // gone.
    Input::PointerMove(0, centre + Vector2(0, 30));
    Frames(1);
    EXPECT_FALSE(list->snapTween.IsActive()) << "the drag took the content over";
    Input::PointerUp(0, centre + Vector2(0, 30));
    // Drops the speed left by the release; otherwise the content would drift on and the comparison
    // 30 frames later would say nothing about the tween.
    list->StopMovement();
    const float where = list->content->anchoredPosition.y;
    Frames(30);
    EXPECT_GT(where, 1000) << "stopped part way";
    EXPECT_NEAR(list->content->anchoredPosition.y, where, 1.0f);
}

// The scale falls in a straight line from 1 at the viewport's centre to minShrinkSize at half a
// viewport away: record 4 gets 0.5 + 0.5 * 0.9 = 0.95 and record 0 gets 0.55. Record 11, 650 away,
// stays at the minimum.
TEST_F(DynamicScrollTest, ItemsShrinkWithTheirDistanceFromTheCentre) {
    list->shrinkItemOutFocus = true;
    list->minShrinkSize = 0.5f;
    Fill(100);
    // The viewport centre is 500 below the top: record 4 (centre 450) is 50 away, record 0 (50) is 450.
    auto scaleOf = [&](int record) {
        for (const Ref<DynamicScrollItemBase>& item : list->items)
            if (item->index == record) return item->transform()->localScale.x;
        // Lies outside the possible scales, so a record without a live item fails the comparison.
        return -1.0f;
    };
    EXPECT_NEAR(scaleOf(4), 0.5f + 0.5f * (1 - 50.0f / 500), 1e-4f);
    EXPECT_NEAR(scaleOf(0), 0.5f + 0.5f * (1 - 450.0f / 500), 1e-4f);
    EXPECT_NEAR(scaleOf(11), 0.5f, 1e-4f) << "beyond half a viewport";
    // The viewport's centre is now at 900, 50 from the centre of record 8, so that record takes
    // the 0.95 that record 4 had.
    list->MoveScrollByGoalPos({0, 400});
    Frames(1);
    EXPECT_NEAR(scaleOf(8), 1.0f - 0.5f * 50.0f / 500, 1e-4f);
}

TEST_F(DynamicScrollTest, SnapCentresTheNearestItemAfterADrag) {
    list->snapItemToCenter = true;
    Fill(100);
    const Vector2 centre = ScreenRect(list->transform()).center();
    // 330 units up, slowly so the release carries little speed: record 8's centre (850) lands 20 from
    // the viewport centre (500 + 330 = 830).
    const float scale = ScreenRect(list->transform()).height / 1000;
    // The factor turns list units into screen pixels, so the content moves by 330 units whatever
    // the screen size.
    Drag(centre, centre + Vector2(0, 330 * scale), 30);
    // Ends the leftover motion so that the snap starts from about 330, where record 8 is 20 away
    // and record 7 is 80.
    list->StopMovement();
    Seconds(1.0);
    EXPECT_EQ(list->GetSelectedItem(), 8);
    EXPECT_NEAR(list->content->anchoredPosition.y, 850 - 500, 0.5f);
    EXPECT_FALSE(list->readyToSnap);

    // With no records there is nothing to snap to: the selection is -1 and the content stays put.
    Fill(0);
    list->SnapItem();
    EXPECT_EQ(list->GetSelectedItem(), -1);
    EXPECT_EQ(list->content->anchoredPosition, Vector2(0, 0));
}

TEST_F(DynamicScrollTest, RefillAndClearReuseThePooledItems) {
    Fill(100);
    // Leaves the list far from its start, so the refill has to reset both the position and the
    // live records.
    list->MoveScrollByIndex(60, false, 0, MoveScrollIndexType::Center);
    const int objects = ProbeItem::made();
    Fill(5);
    EXPECT_EQ(LiveIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->content->anchoredPosition, Vector2(0, 0));
    // Twelve items were live and five are needed again, which leaves seven in the pool.
    EXPECT_EQ(ObjectGenerator::Instance()->PooledCount("ProbeItem"), 7);
    Fill(100);
    EXPECT_EQ(ProbeItem::made(), objects) << "a refill takes the pooled copies";
    ExpectConsecutive();

    // Zeroed here so that only the refresh and the enable below are counted.
    for (const Ref<DynamicScrollItemBase>& item : list->items)
        static_cast<ProbeItem*>(item.get())->refreshes = 0;
    list->RefreshItem(3);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(static_cast<ProbeItem*>(list->items[3].get())->refreshes, 2) << "RefreshItem, then the enable";
    EXPECT_EQ(static_cast<ProbeItem*>(list->items[2].get())->refreshes, 1);
    // Record 12 exists in the data, but only 0 to 11 are live, so there is no item to return.
    EXPECT_EQ(list->GetScrollItemByIndex(12), nullptr);

    list->Clear();
    EXPECT_TRUE(list->items.empty());
    EXPECT_EQ(ObjectGenerator::Instance()->PooledCount("ProbeItem"), 12);
}

TEST_F(DynamicScrollTest, TheMouseWheelScrollsTheListAndRecyclesItsItems) {
    Fill(40);
    Frames(1);
    // The middle of the 720 x 1280 canvas, which is also inside the viewport, so the wheel turn
    // goes to this list.
    Input::Hover({360, 640});
    Input::Scroll(-5);  // five notches toward the user: further down the list
    Frames(2);
    EXPECT_NEAR(list->content->anchoredPosition.y, 5 * list->scrollSensitivity, 0.5f);
    ExpectConsecutive();
    ExpectViewportCovered();
    EXPECT_GT(LiveIndices().front(), 0);
    // The same number of notches back must undo the first turn exactly.
    Input::Scroll(5);
    Frames(2);
    EXPECT_NEAR(list->content->anchoredPosition.y, 0, 0.5f);
    ExpectViewportCovered();
}

TEST_F(DynamicScrollTest, AResizedViewportLaysTheListOutAgainKeepingTheRecordInView) {
    list->fillItemSize = true;
    Fill(40);
    Frames(1);
    list->MoveScrollByIndex(10, false, 0, MoveScrollIndexType::First);
    Frames(1);
    ASSERT_NEAR(list->itemSize.x, 600, 0.5f);
    struct Case {
        Vector2 viewport;
    };
    // Wider and shorter (a window turned to landscape), then back.
    for (const Case& c : {Case{{1000, 500}}, Case{{600, 1000}}}) {
        SCOPED_TRACE(c.viewport.x);
        list->transform()->sizeDelta = c.viewport;
        Frames(2);
        EXPECT_NEAR(list->itemSize.x, c.viewport.x, 0.5f) << "items fill the new width";
        for (const Ref<DynamicScrollItemBase>& item : list->items)
            EXPECT_NEAR(item->transform()->rect().width, c.viewport.x, 0.5f);
        // ExpectViewportCovered assumes a height of 1000, which the first case does not have, so
        // the live range is checked by hand.
        ExpectConsecutive();
        const std::vector<int> live = LiveIndices();
        ASSERT_FALSE(live.empty());
        EXPECT_LE(live.front(), 10);
        EXPECT_GE(live.back(), 10) << "the record at the top before stays in view";
        // Only the width of the items changes, so record 10 keeps the same distance from the
        // content's top in both shapes.
        EXPECT_NEAR(list->content->anchoredPosition.y, 10 * (kItemH + list->resultSpacing_Y), 0.5f);
    }
}

TEST_F(DynamicScrollTest, ABigWheelTurnStopsAtTheEndsOfAnElasticList) {
    Fill(40);
    Frames(1);
    // An elastic list may be pulled past its ends, so the stop tested here has to come from the
    // wheel handling and not from the movement type.
    ASSERT_EQ(list->movementType, ScrollRect::MovementType::Elastic);
    const float end = 40 * (kItemH + list->resultSpacing_Y) - list->resultSpacing_Y +
                      list->resultPadding_Top + list->resultPadding_Bottom - 1000;
    Input::Hover({360, 640});
    Input::Scroll(-400);  // far more than the whole list, in one turn
    Frames(1);
    // After a single frame an overshoot would still be visible; the later check shows that nothing
    // drifts afterwards.
    EXPECT_NEAR(list->content->anchoredPosition.y, end, 1) << "stopped at the end, not past it";
    Frames(30);
    EXPECT_NEAR(list->content->anchoredPosition.y, end, 1);
    ExpectConsecutive();
    ExpectViewportCovered();
    EXPECT_EQ(LiveIndices().back(), 39);
    Input::Scroll(400);
    Frames(1);
    EXPECT_NEAR(list->content->anchoredPosition.y, 0, 0.5f) << "and at the start";
    ExpectViewportCovered();
}

// The live items cover about 1200, so each throw carries all of them out of view at once and
// recycling one by one from the edges has no visible item to start from. With 60 records the
// scroll range ends at 5000: y 3000 lands on record 30, and 20000 must still give record 59 as the
// last live one.
TEST_F(DynamicScrollTest, AJumpThatLeavesNoItemInViewRestartsFromTheSlotUnderTheView) {
    Fill(60);
    Frames(1);
    struct Case {
        const char* what;
        float y;       // where the content is thrown in one frame
        float settle;  // seconds to let it spring back
    };
    const Case cases[] = {
        {"into the middle", 3000, 0},
        {"far past the end, then springing back", 20000, 2},
        {"back past the start", -8000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the speed of the previous case, which would otherwise move the content from
        // the y set next.
        list->StopMovement();
        list->content->anchoredPosition = {list->content->anchoredPosition.x, c.y};
        Frames(1);
        ExpectConsecutive();
        ExpectViewportCovered();
        Seconds(c.settle);
        ExpectConsecutive();
        ExpectViewportCovered();
    }
}
