#pragma once
#include "platform/core/MonoSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "ui/LoadingType.h"
#include "ui/SceneClass.h"
#include "ui/SceneType.h"

class SceneLoading;

// Switches scenes, at once or behind an animated overlay. While an animated switch runs every
// further request is dropped.
class SceneControlManager : public MonoSingleton<SceneControlManager> {
public:
    Ref<SceneClass> currentScene;
    SceneType currentSceneType = SceneType::None;
    Ref<SceneLoading> sceneLoading;
    SequenceHandle loadSceneSequence;

    void Start() override;
    void LoadScene(SceneType sceneType);
    void LoadSceneAsync(SceneType sceneType, LoadingType loadType, float waitTime, float delay);
    bool IsSwitching() const { return loadSceneSequence.IsRunning(); }

private:
    bool BeginSwitch(SceneType sceneType);
    Sequence LoadSceneSequence(SceneType sceneType, LoadingType loadType, float waitTime, float delay);
};
