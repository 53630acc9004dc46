#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/services/GeneralShare.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"
#include "tiles/DrawingAction.h"
#include "tiles/TileEditorCanvas.h"

class Camera;
class ColorPicker;
class CustomTileCustomizeData;
class RawImage;
class RectTransform;
class Texture2D;
class TileEditorPhotoImport;
class Toggle;

// The painting surface of the tile editor. A finger paints one pixel per touched cell, joined into
// unbroken lines however fast it moves; the tools draw with the picker's colour, erase to transparent
// or pick a colour off the canvas. Each stroke is one undo step. The host hears of every stroke's
// start and end (it hides the colour panel at the start and saves the tile at the end).
class CustomizeTile : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    using EventDrawStart = UIEvent<>;

    Ref<RectTransform> RT;
    Vector2 preCurserPos{-1, -1};
    bool touching = false;
    DrawingMode drawingMode = DrawingMode::Drawing;
    EventDrawStart eventDrawStart;
    EventDrawStart eventDrawEnd;
    Ref<RawImage> tileImage;
    Ref<ColorPicker> colorPicker;
    Ref<Toggle> toggleColorPick;
    // Where pictures from outside come in (the desktop's camera and gallery both choose a file).
    Ref<TileEditorPhotoImport> photoImport;

    void SetCustomizeData(CustomTileCustomizeData& customData);
    // Makes the canvas a private copy of `texture`; the source is never painted on.
    void SetTexture(const Texture2D& texture);
    const std::shared_ptr<Texture2D>& GetTexture() const { return canvas_.GetTexture(); }
    const TileEditorCanvas& canvas() const { return canvas_; }

    void ChangeModeToDrawing(bool isOn);
    void ChangeModeToColorPicking(bool isOn);
    void ChangeModeToErase(bool isOn);
    void Undo();
    void Redo();
    // Puts a picture made for the canvas (a cropped, shrunk photo) in place as one undoable step,
    // then tells the host as if a stroke had ended.
    void ImportPicture(std::shared_ptr<Texture2D> picture);
    void TakePhoto();
    void LoadFromGallery();
    // Writes the canvas as the shared PNG (and, on the desktop, a copy the player can find).
    GeneralShare::Result ShareTileImage();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Awake() override;
    void Update() override;

    // One frame of a stroke towards the pixel under `screenPos` (what Update does with the pointer).
    void StrokeTo(Vector2 screenPos);

private:
    void ShowCanvas();
    void ActAt(Vector2 p);
    void PickColor(Vector2 p);
    void HandleShortcuts();

    TileEditorCanvas canvas_;
    const Camera* camera_ = nullptr;
};
