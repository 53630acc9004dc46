#pragma once
#include <memory>
#include <string>

#include "data/GameDataTypes.h"

class Sprite;

// The shared table of icon sprites: lock kinds, reward kinds, song tags and tier stars.
class SpriteLink {
public:
    std::shared_ptr<Sprite> lockJewel, lockAd, lockPuzzle;
    std::shared_ptr<Sprite> rewardJewel, rewardExp, rewardPuzzle;
    std::shared_ptr<Sprite> tagHot, tagNew;
    std::shared_ptr<Sprite> yellowTier, pinkTier;

    // None for Free.
    std::shared_ptr<Sprite> GetLockSprite(UnlockType type) const;
    // None for None.
    std::shared_ptr<Sprite> GetRewardSprite(RewardType type) const;
    // tagNew for New, tagHot for Hot, none otherwise.
    std::shared_ptr<Sprite> GetTag(TagType tagType) const;

    // The game's table, with the sprites shipped under content/UI/.
    static std::shared_ptr<SpriteLink> LoadDefault();
    // An interface sprite ("UI/panel", borders from its sidecar) with smooth filtering: these are
    // drawn at many sizes, unlike the pixel-art tiles. None when it is missing.
    static std::shared_ptr<Sprite> LoadUI(const std::string& path);
};
