/*
 * Checks the sprite table that UIManager shares: its sprites load, and each lookup by kind returns
 * the very object held in the matching field. Kinds without a picture, and names without a file,
 * give null, so callers have to test the result.
 */
#include "platform/gfx/Sprite.h"
#include "tests/ui/UiTestHelpers.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

namespace {
class UiSpriteLinkTest : public UiFixture {};
}  // namespace

TEST_F(UiSpriteLinkTest, TheSharedTableHoldsRealSpritesByKind) {
    const std::shared_ptr<SpriteLink> link = UIManager::Instance()->UISprite;
    ASSERT_TRUE(link);
    for (const auto& s : {link->lockJewel, link->lockAd, link->lockPuzzle, link->rewardJewel, link->rewardExp,
                          link->rewardPuzzle, link->tagHot, link->tagNew, link->yellowTier, link->pinkTier}) {
        // Stops the test before the lines below dereference a missing sprite.
        ASSERT_TRUE(s) << "every sprite is shipped under content/UI";
        EXPECT_GT(s->nativeSize().x, 0);
        EXPECT_EQ(s->texture()->filterMode, FilterMode::Bilinear) << "interface art is smoothed when scaled";
    }
    EXPECT_EQ(link->GetLockSprite(UnlockType::Jewel), link->lockJewel);
    EXPECT_EQ(link->GetLockSprite(UnlockType::AD), link->lockAd);
    EXPECT_EQ(link->GetLockSprite(UnlockType::Puzzle), link->lockPuzzle);
    // Free has nothing to unlock, so null here means that no icon is to be drawn.
    EXPECT_EQ(link->GetLockSprite(UnlockType::Free), nullptr);
    EXPECT_EQ(link->GetRewardSprite(RewardType::Jewel), link->rewardJewel);
    EXPECT_EQ(link->GetRewardSprite(RewardType::Exp), link->rewardExp);
    EXPECT_EQ(link->GetRewardSprite(RewardType::Puzzle), link->rewardPuzzle);
    EXPECT_EQ(link->GetRewardSprite(RewardType::None), nullptr);
    EXPECT_EQ(link->GetTag(TagType::Hot), link->tagHot);
    EXPECT_EQ(link->GetTag(TagType::New), link->tagNew);
    EXPECT_EQ(link->GetTag(TagType::None), nullptr);
    // Guards against two names resolving to one picture, which the pointer comparisons above would
    // not notice.
    EXPECT_NE(link->lockJewel->texture(), link->lockAd->texture());
}

TEST_F(UiSpriteLinkTest, StretchableSpritesCarryTheirSliceBorders) {
    const auto button = SpriteLink::LoadUI("UI/button_pink");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border(), (SpriteBorder{56, 60, 56, 56}));
    // A plain icon has zero borders, which tells it apart from art meant to be sliced.
    EXPECT_TRUE(SpriteLink::LoadUI("UI/icon_star")->border().IsZero());
    EXPECT_EQ(SpriteLink::LoadUI("UI/no_such_sprite"), nullptr);
}
