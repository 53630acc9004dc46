/*
 * Builds one child object with a camera, a scaler and a canvas, and returns plain pointers to its
 * parts; nothing is kept here, so the caller must track whether they still exist.
 */
#include "audio/EffectLayer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

EffectLayer EffectLayer::Build(GameObject* host) {
    EffectLayer layer;
    layer.root = GameObject::Create("EffectLayer", host);
    layer.camera = layer.root->AddComponent<Camera>();
    layer.camera->depth = static_cast<float>(kDepth);
    auto* scaler = layer.root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    scaler->matchWidthOrHeight = 0;
    auto* canvas = layer.root->AddComponent<Canvas>();
    canvas->sortingOrder = kDepth;
    canvas->worldCamera = layer.camera;
    // Called last, once the canvas has its order and camera.
    canvas->Refresh();
    layer.parent = layer.root->transform();
    return layer;
}
