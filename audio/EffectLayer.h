#pragma once

class Camera;
class GameObject;
class RectTransform;

// The layer effect objects fly on when the scene supplies none: a screen-covering canvas drawn above
// the scene, the popups and the jewel and level displays (which sit at 9 or 11), with its camera.
struct EffectLayer {
    // Depth of the layer's camera and sorting order of its canvas.
    static constexpr int kDepth = 20;

    GameObject* root = nullptr;
    // Parent of the flying objects (the canvas's own transform).
    RectTransform* parent = nullptr;
    Camera* camera = nullptr;

    // Builds the layer as a child of host.
    static EffectLayer Build(GameObject* host);
};
