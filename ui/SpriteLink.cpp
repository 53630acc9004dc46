/*
 * Maps lock, reward and tag kinds to icon sprites. LoadDefault fills a new table through LoadUI,
 * and the getters then hand out shared pointers to those same sprites, so a lookup loads nothing.
 */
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
    // Other tags give null, so a caller must be ready to show no icon.
    return nullptr;
}

// A sprite that comes back null leaves only its own member empty; the rest of the table is still
// filled.
std::shared_ptr<SpriteLink> SpriteLink::LoadDefault() {
    auto link = std::make_shared<SpriteLink>();
    link->lockJewel = LoadUI("UI/lock_jewel");
    link->lockAd = LoadUI("UI/lock_ad");
    link->lockPuzzle = LoadUI("UI/lock_puzzle");
    link->rewardJewel = LoadUI("UI/reward_jewel");
    link->rewardExp = LoadUI("UI/reward_exp");
    link->rewardPuzzle = LoadUI("UI/reward_puzzle");
    link->tagHot = LoadUI("UI/tag_hot");
    link->tagNew = LoadUI("UI/tag_new");
    link->yellowTier = LoadUI("UI/tier_yellow");
    link->pinkTier = LoadUI("UI/tier_pink");
    return link;
}

std::shared_ptr<Sprite> SpriteLink::LoadUI(const std::string& path) {
    std::shared_ptr<Sprite> sprite = Sprite::Load(path);
    // The filter belongs to the texture, so other sprites using that texture are smoothed too.
    if (sprite && sprite->texture()) sprite->texture()->filterMode = FilterMode::Bilinear;
    return sprite;
}
