#pragma once
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"

class Camera;
class Canvas;
class GameObject;
class RectTransform;
class UserLevelSlider;

// The player level display (level number and EXP bar) on a layer of its own, normally beneath the
// popups and raised above them by popups that show it. Tapping it opens the profile popup.
class UserLevelMainUI : public MonoSingleton<UserLevelMainUI> {
public:
    Ref<Camera> userLevelCamera;
    Ref<Canvas> userLevelCanvas;
    bool lockProfileOpen = false;
    // The display's plate; scenes move it to where their layout keeps the level.
    Ref<RectTransform> levelPlate;
    Ref<UserLevelSlider> slider;

    // Builds the display (hidden until a scene shows it) on its own object.
    void Awake() override;

    void SetUserLevelLayer(bool isOverlap);
    void HideUserLevel();
    void SetLockProfileOpen(bool isLock) { lockProfileOpen = isLock; }
    void OpenPopupUserProfile();
    int LayerDepth() const;
    bool IsShown() const;
};
