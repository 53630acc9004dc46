#pragma once
#include "data/RewardData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Image;
class Text;
struct ObjectTemplate;

// One reward's icon with its amount ("x50"), as the level-up popup lists them.
class RewardInfoUI : public Component {
public:
    Ref<Image> imageReward;
    Ref<Text> textAmount;

    void SetData(const RewardData& rewardData);
    // The icon's object, where effects for this reward start.
    GameObject* GetRewardImage() const;

    // The pooled template of one reward icon.
    static const ObjectTemplate* Template();
};
