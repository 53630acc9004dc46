#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "ui/LoadingType.h"

class Animator;
class GameObject;

// Runs the two halves of an animated scene switch on the overlay chosen by the loading type:
// LoadingStart covers the screen (the caller waits for it before exchanging the scenes) and
// LoadingEnd uncovers it. Each overlay's animator has the states "LoadingStart" and "LoadingEnd";
// their lengths set how long each half takes.
class SceneLoading : public Component {
public:
    // Drawn above every other layer.
    static constexpr int kSortingOrder = 1000;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kDissolveSeconds = 0.5f;

    // Indexed by the LoadingType value: [0] fade, [1] dissolve.
    std::vector<Ref<Animator>> loadingAnimation;

    // Virtual so tests of the scene flow can stand in an overlay with known timings.
    virtual Sequence LoadingStart(LoadingType type);
    virtual Sequence LoadingEnd(LoadingType type);
    Animator* GetAnimator(LoadingType type) const;

    // Builds the overlay canvas with the fade and dissolve overlays under persistentRoot (the root
    // that survives scene loads).
    static SceneLoading* Create(GameObject* persistentRoot);
};
