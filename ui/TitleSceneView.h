#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/gfx/Font.h"

class Canvas;
class GameObject;
class RectTransform;
class Text;

// What the title screen shows that the caller may want to set (the localised tagline).
struct TitleViewOptions {
    std::string tagline = "Play the melody, one tile at a time";
    FontId taglineFont = FontId::Korean;
};

// Handles to the parts of the built title screen.
struct TitleSceneView {
    Ref<Canvas> canvas;
    Ref<RectTransform> logo;
    Ref<Text> title;
    Ref<Text> tagline;
    Ref<Text> version;
};

// Builds the title screen under sceneRoot: the night background, the emblem and the game's name
// with a soft pulse, the tagline, the version, and tile silhouettes falling down the four lanes.
TitleSceneView BuildTitleView(GameObject* sceneRoot, const TitleViewOptions& options = {});
