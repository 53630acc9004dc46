/*
 * Shows the tile table as a vertical scroll list with three skins to a line. Create sets up the
 * layout and the item template, Start fills the list and subscribes it to the player's selection
 * and collection events, and OnDestroy removes those subscriptions. A change in either redraws the
 * rows through RefreshAllItem.
 */
#include "tiles/TileListScroll.h"

#include "data/GameDataManager.h"
#include "data/TileData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerDataManager.h"
#include "tiles/TileListScrollItem.h"

namespace {
using EventType = PlayerDataManager::EventType;

// Builds an equal event from the same object and method each time, so OnDestroy can name the
// subscription to remove without having stored it.
DataChangeEvent RefreshAll(TileListScroll* list) {
    return DataChangeEvent(static_cast<DynamicScrollBase*>(list), &DynamicScrollBase::RefreshAllItem);
}
}  // namespace

void TileListScroll::InitScroll(const std::vector<const TileData*>& newDataList) {
    if (isInitialized) return;
    isInitialized = true;
    // SetScroll gets a pointer to the list's data, so the vector is copied into a member that
    // lives as long as the list.
    tiles_ = newDataList;
    SetScroll(&tiles_, itemTemplate);
}

std::vector<const TileData*> TileListScroll::AllTiles() {
    std::vector<const TileData*> all;
    // These point at the table's own entries, so the table must stay unchanged while a list uses
    // them.
    for (const auto& [id, tile] : GameDataManager::Instance()->tileDataList) all.push_back(&tile);
    return all;
}

void TileListScroll::Start() {
    InitScroll(AllTiles());
    PlayerDataManager* player = PlayerDataManager::Instance();
    player->AddEvent(EventType::Tile_Select_Change, RefreshAll(this));
    player->AddEvent(EventType::Tile_Collect, RefreshAll(this));
    subscribed_ = true;
}

void TileListScroll::OnEnable() {
    DynamicScrollBase::OnEnable();
    RefreshAllItem();
}

void TileListScroll::OnDestroy() {
    DynamicScrollBase::OnDestroy();
    if (!subscribed_) return;
    subscribed_ = false;
    // The player data may already be gone at shutdown, and asking for Instance here could bring it
    // back.
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfExists()) {
        player->RemoveEvent(EventType::Tile_Select_Change, RefreshAll(this));
        player->RemoveEvent(EventType::Tile_Collect, RefreshAll(this));
    }
}

TileListScroll* TileListScroll::Create(RectTransform* viewport) {
    GameObject* go = GameObject::Create("TileListScroll", viewport->gameObject());
    go->transform()->StretchToParent();
    // A clear graphic so drags that start between the items still move the list.
    go->AddComponent<Image>()->color = Color::clear();
    GameObject* content = GameObject::Create("Content", go);
    TileListScroll* list = go->AddComponent<TileListScroll>();
    list->content = content->transform();
    list->viewport = viewport;
    list->horizontal = false;
    list->vertical = true;
    list->scrollType = ScrollType::Vertical;
    list->contentStartPos = ScrollStartPos::Start;
    list->itemCountInLine = 3;
    list->padding_top = 10;
    list->padding_bottom = 10;
    list->spacing_X = 6;
    list->spacing_Y = 8;
    // InitScroll passes this on to SetScroll, so it has to be set before Start runs.
    list->itemTemplate = TileListScrollItem::Template();
    return list;
}
