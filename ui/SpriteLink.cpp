#include "ui/SpriteLink.h"

#include "platform/gfx/Sprite.h"

std::shared_ptr<Sprite> SpriteLink::GetLockSprite(UnlockType type) const {
    switch (type) {
        case UnlockType::Jewel:
            return lockJewel;
        case UnlockType::AD:
            return lockAd;
        case UnlockType::Puzzle:
            return lockPuzzle;
        default:
            return nullptr;
    }
}

std::shared_ptr<Sprite> SpriteLink::GetRewardSprite(RewardType type) const {
    switch (type) {
        case RewardType::Jewel:
            return rewardJewel;
        case RewardType::Exp:
            return rewardExp;
        case RewardType::Puzzle:
            return rewardPuzzle;
        default:
            return nullptr;
    }
}

std::shared_ptr<Sprite> SpriteLink::GetTag(TagType tagType) const {
    if (tagType == TagType::New) return tagNew;
    if (tagType == TagType::Hot) return tagHot;
    return nullptr;
}

std::shared_ptr<SpriteLink> SpriteLink::LoadDefault() {
    auto link = std::make_shared<SpriteLink>();
    link->lockJewel = Sprite::Load("UI/lock_jewel");
    link->lockAd = Sprite::Load("UI/lock_ad");
    link->lockPuzzle = Sprite::Load("UI/lock_puzzle");
    link->rewardJewel = Sprite::Load("UI/reward_jewel");
    link->rewardExp = Sprite::Load("UI/reward_exp");
    link->rewardPuzzle = Sprite::Load("UI/reward_puzzle");
    link->tagHot = Sprite::Load("UI/tag_hot");
    link->tagNew = Sprite::Load("UI/tag_new");
    link->yellowTier = Sprite::Load("UI/tier_yellow");
    link->pinkTier = Sprite::Load("UI/tier_pink");
    return link;
}
