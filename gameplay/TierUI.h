#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameObject;
class Image;

// A row of star images showing a tier: with L stars, tiers 1..L light 1..L yellow stars and tiers
// L+1..2L light 1..L pink ones; tier 0 lights none.
class TierUI : public Component {
public:
    std::vector<Ref<Image>> imageTierOn;

    void SetTierUI(int tier);

    // Builds a TierUI of starCount stars, starSize units each and `gap` apart, centred in a new
    // object under parent (its rectangle is left to the caller to place).
    static TierUI* Create(GameObject* parent, int starCount = 3, float starSize = 28, float gap = 4);
};
