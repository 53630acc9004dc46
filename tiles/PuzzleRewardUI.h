#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Image;
class Text;

// One piece of the puzzle popup: a skin's picture with the puzzle mark, or the jewel bonus.
class PuzzleRewardUI : public Component {
public:
    // The skin id this piece is for; -1 for a jewel piece.
    int rewardIndex = -1;
    Ref<Image> imageReward;
    Ref<Image> imagePuzzleIcon;
    Ref<Text> textAmount;

    void SetData(int puzzleRewardIndex);
    int GetRewardIndex() const { return rewardIndex; }
    Image* GetImageReward() const { return imageReward.get(); }

    static GameObject* Build(GameObject* parent);
};
