#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tween.h"

class Image;
class RectTransform;
class Text;

// The lobby's top-bar readouts: the player level with its EXP bar, and the jewel balance. They show
// the player data when they start and follow its level, EXP and jewel events until destroyed.
class LobbyTopBar : public Component {
public:
    Ref<Text> textLevel;
    Ref<Text> textExp;
    // The bar's fill spans this fraction of its track (its right anchor).
    Ref<RectTransform> expFill;
    Ref<Text> textJewel;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SyncLevelData();
    void SyncJewel();
    // The EXP bar's goal (0..1) for the level and EXP shown; the bar eases towards it.
    float expFraction() const { return expFraction_; }

private:
    bool subscribed_ = false;
    int shownLevel_ = -1;
    float expFraction_ = 0;
    Tweener fillTween_;
};

// Fills the level slot and the jewel slot of the lobby's top bar; the component sits on the level slot.
LobbyTopBar* BuildLobbyTopBar(RectTransform* levelSlot, RectTransform* jewelSlot);
