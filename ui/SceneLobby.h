#pragma once
#include "ui/SceneClass.h"

// Controller of the lobby scene.
class SceneLobby : public SceneClass {
public:
    SceneLobby() : SceneClass(SceneType::Lobby) {}
    // True only during the first lobby visit of a program run.
    static inline bool isLobbyFirstShow = true;

    void Start() override;
    void Update() override;
    // Level and jewels shown in the top bar, beneath the popups.
    void SetUILayer() override { ShowDisplays(); }
    // The lobby is the one scene with the banner advert.
    void OnSceneShow() override;
    // The lobby's spin button.
    void OpenLobbySpinByButton();
    // The player-versus-player control: the mode is not available, so it only says so.
    void GoToPVP();
};
