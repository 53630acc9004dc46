#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/MonoSingleton.h"
#include "ui/UIManagerOrientationEvent.h"

class SpriteLink;

// Holds the reference resolution of the layouts and the shared sprite table, and reports
// orientation changes (1 portrait, 3 landscape) at the fixed step while anyone listens.
class UIManager : public MonoSingleton<UIManager> {
public:
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 3;

    std::shared_ptr<SpriteLink> UISprite;
    int CurrentOrientationLandscapeOrPortrait = 0;
    Vector2 referenceResolution{720, 1280};
    UIManagerOrientationEvent eventOrientation;

    // True exactly on a 1125 × 2436 pixel screen.
    static bool IsNotchScreen();

    void Awake() override;
    void FixedUpdate() override { CheckOrientation(); }
    // The fixed-step check (public so a caller can run it outside the frame loop).
    void CheckOrientation();
};
