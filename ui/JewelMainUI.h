#pragma once
#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"

class Camera;
class Canvas;
class GameObject;
class JewelText;
class RectTransform;
struct ObjectTemplate;

// The jewel counter shown above the scenes and, raised, above the popups, on a layer of its own.
// Gained jewels fly into it one by one and the count climbs with each arrival.
class JewelMainUI : public MonoSingleton<JewelMainUI> {
public:
    static constexpr int JewelEffectMaxCount = 30;
    static constexpr float curveMaxStrength = 0.15f;
    static constexpr int kNormalDepth = 9;
    static constexpr int kOverlapDepth = 11;

    Ref<JewelText> jewelText;
    Ref<Camera> jewelCamera;
    Ref<Canvas> jewelCanvas;
    const ObjectTemplate* jewelEffectTemplate = nullptr;
    Ref<RectTransform> jewelEffectTarget;
    // The counter's plate; scenes move it to where their layout keeps the jewels.
    Ref<RectTransform> jewelPlate;
    bool isPlayingAnimation = false;
    int remainJewelEffectCount = 0;

    // Builds the display (hidden until a scene shows it) on its own object.
    void Awake() override;

    // Raised above the popups (isOverlap) or at its normal place beneath them; ignored while jewels fly.
    void SetJewelLayer(bool isOverlap);
    void HideJewel();
    void SetJewelCount(int jewel);
    // Flies up to 30 jewels from the viewport point startPos to the counter, 0.06 s apart after delay.
    void PlayJewelEffect(int jewelCount, Vector2 startPos, float delay);
    // The counter's layer depth now (9 or 11) and whether it is shown.
    int LayerDepth() const;
    bool IsShown() const;

private:
    void JewelTextAdd();
};
