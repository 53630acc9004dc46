#pragma once
#include "lobby/DynamicScrollItem.h"
#include "platform/core/Object.h"

class CustomTileCustomizeData;
class Image;
class Text;
struct ObjectTemplate;

// One custom tile's row: its picture, its name and a selection mark; a tap selects the tile, the edit
// control opens it in the editor.
class CustomTileListScrollItem : public DynamicScrollItem<int> {
public:
    int tileId = -1;
    Ref<Text> textTileName;
    Ref<Image> tileImage;
    Ref<Image> selectImage;

    // The slot this row shows; none when the slot is gone.
    CustomTileCustomizeData* tileData() const;
    void SetData(int newData, int newIndex, DynamicScroll<int>* parent) override;
    void Refresh() override;
    void SelectTile();
    void OnClickCustomize();

    static const ObjectTemplate* Template();
};
