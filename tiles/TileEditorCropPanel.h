#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "tiles/TileEditorCropFrame.h"

class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture2D;

// The crop step of a photo import: the picture fitted into an area with a 16 : 24 frame over it that
// the player drags, scales (wheel, pinch or the buttons) and confirms or cancels. The component sits on
// the picture, which takes the drags.
class TileEditorCropPanel : public Component,
                            public IPointerDownHandler,
                            public IBeginDragHandler,
                            public IDragHandler {
public:
    Ref<GameObject> root;
    Ref<RectTransform> area;
    Ref<RawImage> picture;
    Ref<RectTransform> frameRect;
    // Shown while the picture is decoded.
    Ref<Text> working;
    // Dark strips over the parts of the picture outside the frame: left, right, below, above.
    Ref<RectTransform> veils[4];
    // Receives the framed part shrunk to the tile; a cancel sends nothing.
    std::function<void(std::shared_ptr<Texture2D>)> onConfirm;
    std::function<void()> onCancel;

    // The panel over the editor while the picture is still being decoded: it says so, and only
    // cancelling is possible until Open brings the picture.
    void OpenWorking();
    void Open(std::shared_ptr<Texture2D> source);
    // Open with a picture, or still waiting for one.
    bool isOpen() const;
    bool isWorking() const;
    void Confirm();
    void Cancel();
    void ScaleFrame(float factor);
    // Moves the frame by a screen-pixel delta.
    void DragFrame(Vector2 screenDelta);
    const TileEditorCropFrame* frame() const { return frame_ ? &*frame_ : nullptr; }

    void OnPointerDown(PointerEventData& eventData) override {}
    void OnBeginDrag(PointerEventData& eventData) override {}
    void OnDrag(PointerEventData& eventData) override { DragFrame(eventData.delta); }
    void Update() override;

    // Builds the panel (hidden) under `parent`, which it covers.
    static TileEditorCropPanel* Build(GameObject* parent);

private:
    void ShowFrame();
    void ShowPicture(bool shown);
    void Close();

    std::shared_ptr<Texture2D> source_;
    std::optional<TileEditorCropFrame> frame_;
    float unitsPerPixel_ = 1;
    float previousPinch_ = -1;
    bool working_ = false;
};
