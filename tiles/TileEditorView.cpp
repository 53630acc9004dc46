/*
 * Assembles the whole editor screen in code and hands back pointers to the parts a caller needs.
 * BuildTileEditorView runs the builders in a fixed order: the canvas area creates the
 * CustomizeTile and stores it in the view, then the tool rows and the colour panel connect their
 * controls to it. The toast, crop panel and file browser follow, and the photo import is given all
 * of them before it is connected. Buttons that get no callback here are left for the holder of the
 * view to wire.
 */
#include "tiles/TileEditorView.h"

#include "data/LocalizingStringManager.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tiles/ColorPicker.h"
#include "tiles/ColoringColorScroll.h"
#include "tiles/CustomizeTile.h"
#include "tiles/TileEditorCropPanel.h"
#include "tiles/TileEditorFileBrowser.h"
#include "tiles/TileEditorPhotoImport.h"
#include "tiles/TileEditorStyle.h"
#include "tiles/TileEditorToast.h"
#include "tiles/ZoomPanel.h"
#include "ui/GradientUI.h"
#include "ui/SpriteLink.h"

namespace {
using namespace TileEditorStyle;

constexpr float kButton = 104;
constexpr Vector2 kCanvasSize{400, 600};  // 25 units per tile pixel at the starting scale
constexpr float kFrameWidth = 684;
// Where the two tool rows end, above the bottom of the editor.
constexpr float kToolRowsTop = 348;

InputField* BuildNameField(GameObject* root) {
    Image* box = LobbyStyle::AddImage(root, "NameField", "UI/pill", kInset);
    box->raycastTarget = true;
    box->transform()->Place({0.5f, 1}, {460, 84}, {-40, -78});
    Text* text = LobbyStyle::AddText(box->gameObject(), "Text", 36, TextAnchor::MiddleCenter, true);
    text->font = LocalizingStringManager::Instance()->GetFont();
    text->transform()->StretchToParent(30, 4, 30, 4);
    Text* placeholder = LobbyStyle::AddText(box->gameObject(), "Placeholder", 30, TextAnchor::MiddleCenter,
                                            false, {0.62f, 0.58f, 0.82f, 0.8f});
    TileEditorStyle::SetLocalized(placeholder, "Popup_Customize_Tile_Name_Placeholder");
    placeholder->transform()->StretchToParent(30, 4, 30, 4);
    InputField* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = placeholder;
    // Names are limited to 20 characters at the field, so typing stops there.
    field->characterLimit = 20;
    return field;
}

// The zoom panel with its checker pattern and the canvas inside it. The frame takes the height between
// the name field and the tool rows, so a screen shortened by the banner advert shortens the frame
// rather than pushing it over the tools.
void BuildCanvasArea(GameObject* root, TileEditorView& view) {
    Image* frame = LobbyStyle::AddImage(root, "CanvasFrame", "UI/panel", {0.36f, 0.27f, 0.62f, 1});
    RectTransform* frameRt = frame->transform();
    frameRt->anchorMin = {0.5f, 0};
    frameRt->anchorMax = {0.5f, 1};
    frameRt->pivot = {0.5f, 1};
    // With the anchors on the bottom and top edges, the offsets are margins: 348 units are kept
    // free below and 148 above. In a root 1200 units high the frame is 1200 - 348 - 148 = 704
    // high, and its width stays 684.
    frameRt->SetOffsetMin({-kFrameWidth / 2, kToolRowsTop});
    frameRt->SetOffsetMax({kFrameWidth / 2, -148});
    GameObject* panelObject = GameObject::Create("ZoomPanel", frame->gameObject());
    panelObject->transform()->StretchToParent(10, 10, 10, 10);
    // The content can be zoomed to 6 times its size, 2400 by 3600 units, so the panel has to clip
    // it to the frame.
    panelObject->AddComponent<RectMask2D>();
    RawImage* pattern = GameObject::Create("Pattern", panelObject)->AddComponent<RawImage>();
    pattern->transform()->StretchToParent();
    if (auto sprite = SpriteLink::LoadUI("UI/editor_checker")) {
        auto texture = sprite->texture();
        // Repeat lets the small checker texture tile over the panel, and point filtering keeps the
        // edges of its squares sharp when enlarged.
        texture->wrapMode = TextureWrapMode::Repeat;
        texture->filterMode = FilterMode::Point;
        pattern->texture = texture;
    }
    // The pattern takes the pointer so the wheel and the pan buttons work over the whole panel.
    pattern->raycastTarget = true;
    // Created after the pattern, so the canvas is drawn over it.
    RectTransform* content = GameObject::Create("Content", panelObject)->transform();
    content->Place({0.5f, 0.5f}, kCanvasSize);
    RawImage* tileImage = GameObject::Create("Tile", content->gameObject())->AddComponent<RawImage>();
    tileImage->transform()->StretchToParent();
    // The tool rows and the colour panel read this pointer from the view, so this function has to
    // run before theirs.
    view.editor = tileImage->gameObject()->AddComponent<CustomizeTile>();
    view.zoom = panelObject->AddComponent<ZoomPanel>();
    view.zoom->content = content;
    view.zoom->paternBackground = pattern;
    // One repeat is 400 / 16 * 2 = 50 units on both axes, which is two tile pixels at the starting
    // scale.
    view.zoom->paternOriginSize = {kCanvasSize.x / 16 * 2, kCanvasSize.x / 16 * 2};
    // Between these limits a tile pixel spans from 12.5 to 150 units on the canvas.
    view.zoom->minScale = 0.5f;
    view.zoom->maxScale = 6;
}

void BuildToolRows(GameObject* root, TileEditorView& view) {
    // The listeners below capture this pointer by value. Capturing the view by reference would
    // leave them pointing at a local of BuildTileEditorView after it returns.
    CustomizeTile* editor = view.editor;
    GameObject* tools = GameObject::Create("Tools", root);
    tools->transform()->Place({0.5f, 0}, {700, 120}, {0, 262});
    ToggleGroup* group = tools->AddComponent<ToggleGroup>();
    // The three toggles sit at -285, -171 and -57, and undo and redo at 151 and 265. The wider gap
    // between -57 and 151 sets the modes apart from the history buttons.
    const float step = 114;
    view.penToggle = AddToolToggle(tools, "Pen", "UI/editor_pen", {0.5f, 0.5f}, {-2.5f * step, 0}, kButton,
                                   group, [editor](bool on) { editor->ChangeModeToDrawing(on); });
    view.eraserToggle = AddToolToggle(tools, "Eraser", "UI/editor_eraser", {0.5f, 0.5f}, {-1.5f * step, 0},
                                      kButton, group, [editor](bool on) { editor->ChangeModeToErase(on); });
    view.pickToggle =
        AddToolToggle(tools, "Pick", "UI/editor_pipette", {0.5f, 0.5f}, {-0.5f * step, 0}, kButton, group,
                      [editor](bool on) { editor->ChangeModeToColorPicking(on); });
    // Marks the pen as the starting tool without running its callback, so building the screen does
    // not call into the editor.
    view.penToggle->SetIsOnWithoutNotify(true);
    // A pick switches back to drawing: the editor turns the pen on.
    editor->toggleColorPick = view.penToggle;
    view.undoButton = AddIconButton(tools, "Undo", "UI/editor_undo", "UI/button_cyan", {0.5f, 0.5f},
                                    {1.5f * step - 20, 0}, kButton, [editor] { editor->Undo(); });
    view.redoButton = AddIconButton(tools, "Redo", "UI/editor_redo", "UI/button_cyan", {0.5f, 0.5f},
                                    {2.5f * step - 20, 0}, kButton, [editor] { editor->Redo(); });

    GameObject* actions = GameObject::Create("Actions", root);
    actions->transform()->Place({0.5f, 0}, {700, 120}, {0, 128});
    // The four actions sit at -201, -47, 67 and 201. They get nullptr because what they open or
    // share is not decided here, and the view exposes them for that.
    view.colorButton = AddIconButton(actions, "Color", "UI/editor_palette", "UI/button_gold", {0.5f, 0.5f},
                                     {-1.5f * step - 30, 0}, kButton, nullptr);
    view.colorButtonSwatch = LobbyStyle::AddImage(view.colorButton->gameObject(), "Swatch", "UI/pill");
    // Anchor and pivot are both the lower right corner, so the swatch stays in that corner of the
    // button, 8 units in and 14 up.
    view.colorButtonSwatch->transform()->Place({1, 0}, {44, 30}, {-8, 14}, {1, 0});
    view.cameraButton = AddIconButton(actions, "Camera", "UI/editor_camera", "UI/button_violet", {0.5f, 0.5f},
                                      {-0.5f * step + 10, 0}, kButton, nullptr);
    view.galleryButton = AddIconButton(actions, "Gallery", "UI/editor_gallery", "UI/button_violet",
                                       {0.5f, 0.5f}, {0.5f * step + 10, 0}, kButton, nullptr);
    view.shareButton = AddIconButton(actions, "Share", "UI/editor_share", "UI/button_pink", {0.5f, 0.5f},
                                     {1.5f * step + 30, 0}, kButton, nullptr);
}

void BuildColorPanel(GameObject* root, TileEditorView& view) {
    Image* panel = LobbyStyle::AddImage(root, "ColorPanel", "UI/panel", {0.10f, 0.06f, 0.24f, 0.98f});
    panel->raycastTarget = true;  // presses on the panel do not reach the canvas below
    // The pivot is on the bottom edge, so the panel grows upwards from 346, just above the tool
    // rows, and covers the lower part of the canvas while open.
    panel->transform()->Place({0.5f, 0}, {684, 440}, {0, 346}, {0.5f, 0});
    GameObject* p = panel->gameObject();

    RawImage* wheel = GameObject::Create("Wheel", p)->AddComponent<RawImage>();
    wheel->texture = ColorPicker::MakeWheelTexture(256);
    wheel->transform()->Place({0, 1}, {280, 280}, {30, -26}, {0, 1});
    Image* cursor = LobbyStyle::AddImage(wheel->gameObject(), "Cursor", "UI/editor_frame");
    // On the rim at the top: the picker starts on opaque red.
    cursor->transform()->Place({0.5f, 1}, {30, 30});

    Image* track = LobbyStyle::AddImage(p, "Brightness", "UI/white4");
    track->raycastTarget = true;
    track->transform()->Place({0, 1}, {56, 280}, {340, -26}, {0, 1});
    GradientUI* ramp = track->gameObject()->AddComponent<GradientUI>();
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    // The value grows downwards, from 0 at the top to 1 at the bottom, matching a ramp that runs
    // from black to the full colour.
    slider->direction = Slider::Direction::TopToBottom;
    Image* handle = LobbyStyle::AddImage(track->gameObject(), "Handle", "UI/white4", Color::white());
    RectTransform* handleRt = handle->transform();
    handleRt->anchorMin = {0, 0};
    handleRt->anchorMax = {1, 0};
    // The width is relative to the stretched anchors, so the handle is 56 + 14 = 70 units wide and
    // sticks out 7 on either side of the track.
    handleRt->sizeDelta = {14, 8};
    slider->handleRect = handleRt;
    // Full brightness at the start, in step with the red preview and ramp. It is set silently
    // because the picker does not exist yet.
    slider->SetValueWithoutNotify(1);

    Image* preview = LobbyStyle::AddImage(p, "Preview", "UI/panel", Color(1, 0, 0, 1));
    preview->transform()->Place({1, 1}, {200, 200}, {-40, -66}, {1, 1});
    Text* label = LobbyStyle::AddText(p, "Label", 30, TextAnchor::MiddleCenter, true, kLavender);
    TileEditorStyle::SetLocalized(label, "Popup_Customize_Tile_Color");
    label->transform()->Place({1, 1}, {200, 40}, {-40, -18}, {1, 1});

    // The picker is added once its cursor, slider, ramp and preview exist, since it works through
    // these references.
    view.picker = wheel->gameObject()->AddComponent<ColorPicker>();
    view.picker->curser = cursor->transform();
    view.picker->brightnessSlider = slider;
    view.picker->brightnessSliderBackground = ramp;
    view.picker->previewIamge = preview;
    ColorPicker* picker = view.picker;
    // Connected after the picker has its references, so a brightness change finds them all set.
    slider->onValueChanged.AddListener([picker](float v) { picker->ChangeBrightness(v); });
    ramp->ChangeColor(Color32(0, 0, 0, 255), Color32(255, 0, 0, 255));

    RectTransform* slot = GameObject::Create("Palette", p)->transform();
    slot->anchorMin = {0, 0};
    slot->anchorMax = {1, 0};
    slot->pivot = {0.5f, 0};
    // Stretched across the panel's bottom edge less 60 units: 684 - 60 = 624 wide, leaving 30 at
    // both sides.
    slot->sizeDelta = {-60, 96};
    slot->anchoredPosition = {0, 22};
    slot->gameObject()->AddComponent<RectMask2D>();
    view.paletteSlot = slot;
    ColoringColorScroll::Build(slot, picker);
    view.colorPanel = p;
    view.editor->colorPicker = picker;
    // The panel is built complete and then hidden, so opening it later just means activating
    // view.colorPanel.
    p->SetActive(false);
}
}  // namespace

TileEditorView BuildTileEditorView(GameObject* root) {
    // The view holds plain pointers and owns nothing. The objects belong to the hierarchy under
    // root, so the copy returned is usable only while they exist.
    TileEditorView view;
    view.root = root;
    Image* plate = LobbyStyle::AddImage(root, "Plate", "UI/panel", kPlate);
    // The background takes the pointer, so presses between the controls do not fall through to
    // whatever lies behind the editor.
    plate->raycastTarget = true;
    plate->transform()->StretchToParent(8, 8, 8, 8);

    view.nameField = BuildNameField(root);
    view.closeButton =
        AddIconButton(root, "Close", "UI/editor_close", "UI/button_pink", {1, 1}, {-78, -78}, 92, nullptr);
    BuildCanvasArea(root, view);
    BuildToolRows(root, view);
    BuildColorPanel(root, view);

    // These three come after the canvas, tools and colour panel, so they are drawn over them when
    // shown.
    view.toast = TileEditorToast::Build(root);
    TileEditorCropPanel* crop = TileEditorCropPanel::Build(root);
    TileEditorFileBrowser* browser = TileEditorFileBrowser::Build(root);
    view.photoImport = root->AddComponent<TileEditorPhotoImport>();
    view.photoImport->editor = view.editor;
    view.photoImport->crop = crop;
    view.photoImport->browser = browser;
    view.photoImport->toast = view.toast;
    // Connect hooks up the crop panel and the browser, so it has to follow the assignments above.
    view.photoImport->Connect();
    view.editor->photoImport = view.photoImport;
    return view;
}
