#pragma once

class Button;
class ColorPicker;
class CustomizeTile;
class GameObject;
class Image;
class InputField;
class RectTransform;
class TileEditorPhotoImport;
class TileEditorToast;
class Toggle;
class ZoomPanel;

// The parts of the built editor screen that its popup works with.
struct TileEditorView {
    GameObject* root = nullptr;
    CustomizeTile* editor = nullptr;
    ZoomPanel* zoom = nullptr;
    ColorPicker* picker = nullptr;
    GameObject* colorPanel = nullptr;
    // The palette strip's slot inside the colour panel.
    RectTransform* paletteSlot = nullptr;
    Image* colorButtonSwatch = nullptr;
    InputField* nameField = nullptr;
    Button* closeButton = nullptr;
    Button* colorButton = nullptr;
    Button* undoButton = nullptr;
    Button* redoButton = nullptr;
    Button* cameraButton = nullptr;
    Button* galleryButton = nullptr;
    Button* shareButton = nullptr;
    Toggle* penToggle = nullptr;
    Toggle* eraserToggle = nullptr;
    Toggle* pickToggle = nullptr;
    TileEditorPhotoImport* photoImport = nullptr;
    TileEditorToast* toast = nullptr;
};

// Builds the tile editor's screen under `root` (which it fills): the name field and close control,
// the zoomable canvas over a checker pattern, the tool and action rows, the colour panel (hidden),
// the crop panel, the picture browser and the notice strip. The tools are wired to the editor.
TileEditorView BuildTileEditorView(GameObject* root);
