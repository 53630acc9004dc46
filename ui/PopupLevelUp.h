#pragma once
#include <vector>

#include "data/LevelData.h"
#include "platform/core/Object.h"
#include "ui/Popup.h"

class GameObject;
class RectTransform;
class RewardInfoUI;
class Text;
struct ObjectTemplate;

// Congratulates on a new level and grants its rewards: the jewels fly in once the popup has opened,
// the other rewards are granted when it closes; each half once per SetData.
class PopupLevelUp : public Popup {
public:
    LevelData levelData;
    Ref<Text> textLevel;
    Ref<RectTransform> rewardParent;
    const ObjectTemplate* rewardUITemplate = nullptr;
    std::vector<Ref<RewardInfoUI>> rewardUIList;
    bool isGetJewelReward = false;
    bool isGetOtherReward = false;

    void SetData(const LevelData& data);
    void OnOpenAnimationEnd() override;
    void SetUILayer() override;
    void OnPopupClose() override;
    void PlayOpenSound() override;

    static GameObject* Build(GameObject* parent);

private:
    // Grants the rewards of one half (jewels or the others) from their icons.
    void GrantRewards(bool jewels);
};
