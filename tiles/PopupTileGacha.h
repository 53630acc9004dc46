#pragma once
#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class Image;
class Text;

// The puzzle draw: jewels buy one puzzle piece, which the puzzle popup then gives to a skin.
class PopupTileGacha : public Popup {
public:
    bool isGachaPlaying = false;
    Ref<Text> textJewelPrice;
    // The prize the draw animation shakes and spins.
    Ref<Image> imagePrize;

    void StartGacha();

    void SetUILayer() override;
    void OnPopupClose() override;

    static GameObject* Build(GameObject* parent);

private:
    void PlayDrawAnimation();
};
