#pragma once
#include <vector>

#include "lobby/DynamicScroll.h"
#include "platform/core/Object.h"

class RectTransform;
struct ObjectTemplate;

// The custom-tile tab's list: one row per slot of the player's custom tiles (shown by slot id), with
// the add-slot button after the last row. It follows slots being added and the tile selection.
class CustomTileListScroll : public DynamicScroll<int> {
public:
    int customTileItemCount = 0;
    const ObjectTemplate* rowTemplate = nullptr;
    const ObjectTemplate* customTileAddButton = nullptr;

    void InitScroll();
    void SyncData();
    void AddSlotEvent();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Builds the list into `parent`, which it fills: the one call a host makes to show the custom
    // tiles.
    static CustomTileListScroll* Attach(RectTransform* parent);

private:
    void RefreshRows() { RefreshAllItem(); }

    std::vector<int> ids_;
    bool subscribed_ = false;
};
