/*
 * Resolves the effective alpha and flags at an object by walking from it up through its parents,
 * skipping disabled groups. Nothing is cached, so a changed field counts at the next query; a null
 * object yields 1 or true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1;
    for (const GameObject* o = object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha;
            // This group's own alpha is already in the product: 0.5 below an ignoring 0.5 gives
            // 0.25, whatever lies higher.
            if (g->ignoreParentGroups) return a;
        }
    }
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Tested after the group's own flag, so ignoring the parents never overrides a false
            // set here.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}
