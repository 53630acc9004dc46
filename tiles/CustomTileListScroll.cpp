/*
 * Keeps a vertical list of the player's custom tile slots in step with the player data. Attach
 * builds the objects and sets the templates, Start subscribes to the data events and fills the
 * list, and OnDestroy unsubscribes. Later changes pass through SyncData, which redraws the rows if
 * the slot count is unchanged and otherwise rebuilds the list through InitScroll.
 */
#include "tiles/CustomTileListScroll.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"
#include "tiles/CustomTileAddButton.h"
#include "tiles/CustomTileListScrollItem.h"

namespace {
using EventType = PlayerDataManager::EventType;
}  // namespace

void CustomTileListScroll::Start() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->AddEvent(EventType::Custom_Tile_Add, DataChangeEvent(this, &CustomTileListScroll::AddSlotEvent));
    player->AddEvent(EventType::Tile_Select_Change,
                     DataChangeEvent(this, &CustomTileListScroll::RefreshRows));
    subscribed_ = true;
    SyncData();
}

void CustomTileListScroll::OnEnable() {
    DynamicScroll<int>::OnEnable();
    // Before Start the list has not been filled; Start does that.
    if (subscribed_) SyncData();
}

// Removes the same object and method pairs that Start added, so the manager is not left calling a
// destroyed list. With no manager left there is nothing to unsubscribe from.
void CustomTileListScroll::OnDestroy() {
    DynamicScroll<int>::OnDestroy();
    if (!subscribed_) return;
    subscribed_ = false;
    PlayerDataManager* player = PlayerDataManager::InstanceIfExists();
    if (!player) return;
    player->RemoveEvent(EventType::Custom_Tile_Add,
                        DataChangeEvent(this, &CustomTileListScroll::AddSlotEvent));
    player->RemoveEvent(EventType::Tile_Select_Change,
                        DataChangeEvent(this, &CustomTileListScroll::RefreshRows));
}

// The ids are simply 0 to count - 1, so three slots give 0, 1, 2. ids_ is filled before SetScroll
// receives its address, and the add button goes in as a separate template, not as an id.
void CustomTileListScroll::InitScroll() {
    const int count = PlayerDataManager::Instance()->GetCustomizeTileSlotCount();
    customTileItemCount = count;
    ids_.clear();
    for (int i = 0; i < count; ++i) ids_.push_back(i);
    SetScroll(&ids_, rowTemplate, customTileAddButton);
}

void CustomTileListScroll::SyncData() {
    // Comparing counts is enough because equal counts mean equal ids. An empty list always takes
    // the rebuild path.
    if (dataList && !ids_.empty() &&
        PlayerDataManager::Instance()->GetCustomizeTileSlotCount() == customTileItemCount) {
        RefreshAllItem();
        return;
    }
    InitScroll();
}

// SyncData must run first because it updates customTileItemCount. Going from five slots to six,
// the scroll then moves to index 5, the new last row.
void CustomTileListScroll::AddSlotEvent() {
    SyncData();
    MoveScrollByIndex(customTileItemCount - 1, false, 0.5f, MoveScrollIndexType::Center);
}

CustomTileListScroll* CustomTileListScroll::Attach(RectTransform* parent) {
    GameObject* go = GameObject::Create("CustomTileListScroll", parent->gameObject());
    go->transform()->StretchToParent();
    // A clear graphic so drags between the rows still move the list.
    go->AddComponent<Image>()->color = Color::clear();
    GameObject* content = GameObject::Create("Content", go);
    CustomTileListScroll* list = go->AddComponent<CustomTileListScroll>();
    list->content = content->transform();
    list->viewport = go->transform();
    list->horizontal = false;
    list->vertical = true;
    list->scrollType = ScrollType::Vertical;
    list->contentStartPos = ScrollStartPos::Start;
    list->itemCountInLine = 1;
    list->fillItemSize = true;
    list->padding_top = 12;
    list->padding_bottom = 12;
    list->padding_left = 12;
    list->padding_right = 12;
    list->spacing_Y = 12;
    // Both templates must be in place before Start, which passes them to SetScroll. An OnEnable
    // that comes earlier does no harm, as subscribed_ is still false.
    list->rowTemplate = CustomTileListScrollItem::Template();
    list->customTileAddButton = CustomTileAddButton::Template();
    return list;
}
