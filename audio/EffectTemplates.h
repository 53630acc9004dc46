#pragma once
#include <memory>

class Sprite;
struct ObjectTemplate;

// The objects the effect layer flies, built in code.
class EffectTemplates {
public:
    static constexpr const char* kJewelEffect = "JewelEffect";
    // Size of a flying jewel in canvas units.
    static constexpr float kJewelSize = 56;

    // One jewel of a reward: a gem icon that lets presses through. Registered with the pool on first use.
    static const ObjectTemplate* JewelEffect();
    // The shipped picture "UI/Jewel" when there is one, else a small gem drawn here.
    static std::shared_ptr<Sprite> JewelSprite();
};
