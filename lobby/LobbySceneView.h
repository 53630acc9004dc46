#pragma once
#include <functional>
#include <string>

#include "platform/core/Object.h"

class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;

// What the lobby's bottom buttons do (bound by the lobby controller), and their labels.
struct LobbyViewActions {
    std::function<void()> onTileSelect;
    std::function<void()> onCustomize;
    std::function<void()> onSpin;
    std::string tileSelectLabel = "Tiles";
    std::string customizeLabel = "Customize";
    std::string spinLabel = "Spin";
};

// Handles to the parts of the built lobby: the slots the level and jewel displays go into, the strip
// for the list's tabs, the song list's area (a clipping viewport, empty until the list fills it), and
// the buttons.
struct LobbySceneView {
    Ref<Canvas> canvas;
    Ref<RectTransform> topBar;
    Ref<RectTransform> levelSlot;
    Ref<RectTransform> jewelSlot;
    Ref<RectTransform> tabBar;
    Ref<RectTransform> songListArea;
    Ref<Button> tileSelectButton;
    Ref<Button> customizeButton;
    Ref<Button> spinButton;
};

// Builds the lobby screen under sceneRoot.
LobbySceneView BuildLobbyView(GameObject* sceneRoot, const LobbyViewActions& actions = {});
