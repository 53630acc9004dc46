#pragma once
#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class Image;
class TileData;
class Text;

// Shows a skin that has just become the player's.
class PopupItemGet : public Popup {
public:
    Ref<Image> imageItem;
    Ref<Text> textDesc;

    void SetData(const TileData& tile);
    void PlayOpenSound() override;

    static GameObject* Build(GameObject* parent);
};
