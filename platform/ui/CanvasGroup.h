#pragma once
#include "platform/core/Component.h"

class GameObject;

// Alpha, interactivity and raycast blocking for a subtree: alpha multiplies down the tree, and the
// two flags are and-ed with those of the groups above unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The effective values at an object, from the enabled groups on it and above it.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};
