#pragma once
#include "platform/core/Object.h"
#include "platform/core/Tween.h"
#include "ui/Popup.h"

class Button;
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
    // Looks pressable only while the balance pays for a draw (and none is running).
    Ref<Button> drawButton;

    // The draw button: with enough jewels, spins the prize and then pays for one puzzle piece.
    void StartGacha();

    void SetUILayer() override;
    void OnPopupClose() override;

    static GameObject* Build(GameObject* parent);

protected:
    void OnDisable() override;
    void Update() override;

private:
    // Ends a draw: with `paid`, spends the price and grants the piece.
    void EndGacha(bool paid);

    Tweener drawTween_;
};
