/*
 * Builds a row of star images, then switches and recolours them to show a tier. Create leaves each
 * star inactive and without a sprite, so nothing shows until SetTierUI runs, which takes the star
 * count from the image list.
 */
#include "gameplay/TierUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/SpriteLink.h"
#include "ui/UIManager.h"

void TierUI::SetTierUI(int tier) {
    const int count = static_cast<int>(imageTierOn.size());
    if (count == 0) return;
    // C++ division and remainder truncate towards zero, so tier 0 (and below) lights no star.
    const int lit = (tier - 1) % count;
    // With 3 stars, tier 5 gives lit 1 and a quotient of 1, so the first two stars are pink. Tier
    // 7 gives lit 0 and a quotient of 2, which is one pink star again.
    const bool pink = (tier - 1) / count != 0;
    const SpriteLink* link = UIManager::Instance()->UISprite.get();
    for (int j = 0; j < count; ++j) {
        Image* star = imageTierOn[static_cast<size_t>(j)].get();
        if (!star) continue;
        star->gameObject()->SetActive(lit >= j);
        if (link) star->sprite = pink ? link->pinkTier : link->yellowTier;
    }
}

TierUI* TierUI::Create(GameObject* parent, int starCount, float starSize, float gap) {
    GameObject* go = GameObject::Create("TierUI", parent);
    // Gaps lie only between stars: three stars of 84 with gaps of 14 make 280.
    const float width = static_cast<float>(starCount) * starSize + static_cast<float>(starCount - 1) * gap;
    go->transform()->sizeDelta = {width, starSize};
    TierUI* tier = go->AddComponent<TierUI>();
    for (int i = 0; i < starCount; ++i) {
        GameObject* starObject = GameObject::Create("TierOn", go);
        starObject->transform()->Place({0, 0.5f}, {starSize, starSize},
                                       {static_cast<float>(i) * (starSize + gap), 0}, {0, 0.5f});
        Image* star = starObject->AddComponent<Image>();
        star->preserveAspect = true;
        star->raycastTarget = false;
        tier->imageTierOn.emplace_back(star);
        starObject->SetActive(false);
    }
    return tier;
}
