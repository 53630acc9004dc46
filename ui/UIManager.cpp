/*
 * Loads the shared sprites at wake-up unless a table is already set, and raises an event when the
 * orientation changes.
 */
#include "ui/UIManager.h"

#include "platform/core/Screen.h"
#include "ui/SpriteLink.h"

bool UIManager::IsNotchScreen() {
    return Screen::width() == 1125 && Screen::height() == 2436;
}

void UIManager::Awake() {
    if (!UISprite) UISprite = SpriteLink::LoadDefault();
}

void UIManager::CheckOrientation() {
    // The stored orientation is not updated without listeners, so a first listener may be told at
    // the next check.
    if (!eventOrientation.HasListeners()) return;
    const int w = Screen::width(), h = Screen::height();
    // A square screen counts as portrait.
    if (w > h) {
        if (CurrentOrientationLandscapeOrPortrait != kLandscape) {
            CurrentOrientationLandscapeOrPortrait = kLandscape;
            eventOrientation.Raise(kLandscape);
        }
    } else if (CurrentOrientationLandscapeOrPortrait != kPortrait) {
        CurrentOrientationLandscapeOrPortrait = kPortrait;
        eventOrientation.Raise(kPortrait);
    }
}
