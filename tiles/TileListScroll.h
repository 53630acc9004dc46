#pragma once
#include <vector>

#include "lobby/DynamicScroll.h"

class GameObject;
class RectTransform;
class TileData;
struct ObjectTemplate;

// The collection of ready-made skins, in tile-table order. Its rows follow every selection change and
// every point gain for as long as the list exists, also while its popup is closed.
class TileListScroll : public DynamicScroll<const TileData*> {
public:
    bool isInitialized = false;
    const ObjectTemplate* itemTemplate = nullptr;

    // Fills the list once; later calls leave it as it is.
    void InitScroll(const std::vector<const TileData*>& newDataList);
    // Every row of the tile table, in table order.
    static std::vector<const TileData*> AllTiles();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // A list of three skins a line filling the given viewport.
    static TileListScroll* Create(RectTransform* viewport);

private:
    std::vector<const TileData*> tiles_;
    bool subscribed_ = false;
};
