/*
 * Runs the crop step in one of three states, held in working_, frame_ and source_: waiting for a
 * picture, framing one, or closed. OpenWorking or Open starts it; the drag handler, the wheel or
 * pinch read in Update, and the zoom buttons change frame_, and ShowFrame lays out the outline and
 * veils from it. The frame is kept in picture pixels, and unitsPerPixel_, set in Open, converts
 * these to canvas units. Confirm and Cancel both go through Close before they call back. Build
 * fills in the references that the other methods rely on.
 */
#include "tiles/TileEditorCropPanel.h"

#include <algorithm>
#include <cmath>

#include "data/GameSetting.h"
#include "lobby/LobbySongPickerStyle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tiles/TileEditorImageLoader.h"
#include "tiles/TileEditorStyle.h"

namespace {
constexpr float kButtonStep = 1.25f;
// Raised to the number of wheel notches: two notches up give 1.21, one notch down gives about
// 0.91.
constexpr float kWheelStep = 1.1f;
}  // namespace

// Drops the picture and frame of an earlier import first, so ScaleFrame, DragFrame and Confirm do
// nothing until Open sets a new frame.
void TileEditorCropPanel::OpenWorking() {
    if (!area || !picture) return;
    frame_.reset();
    source_.reset();
    picture->texture.reset();
    ShowPicture(false);
    working_ = true;
    if (Text* w = working.get()) w->gameObject()->SetActive(true);
    if (GameObject* r = root.get()) r->SetActive(true);
}

// Uses picture unchecked, so callers test it first. Showing does not bring the size back: Open has
// to place the picture again after this call.
void TileEditorCropPanel::ShowPicture(bool shown) {
    // The panel itself sits on the picture, so the picture is hidden by its size, not deactivated.
    if (!shown) picture->transform()->Place({0.5f, 0.5f}, {0, 0});
    if (RectTransform* f = frameRect.get()) f->gameObject()->SetActive(shown);
    for (auto& veil : veils)
        if (RectTransform* v = veil.get()) v->gameObject()->SetActive(shown);
}

// Turns false as soon as Close runs, which is how the photo import notices, once decoding ends,
// that the player cancelled meanwhile.
bool TileEditorCropPanel::isWorking() const {
    return working_ && root && root->activeSelf();
}

// An empty source or a missing reference returns before anything changes, so a panel that was
// waiting goes on waiting.
void TileEditorCropPanel::Open(std::shared_ptr<Texture2D> source) {
    if (!source || source->width() <= 0 || source->height() <= 0 || !area || !picture) return;
    working_ = false;
    if (Text* w = working.get()) w->gameObject()->SetActive(false);
    ShowPicture(true);
    source_ = std::move(source);
    frame_.emplace(source_->width(), source_->height(), GameSetting::GetTileRatio());
    // The picture fitted into the area, its aspect kept.
    const Vector2 room = area->rect().size();
    // The smaller ratio wins so that both sides fit: a 1024 x 768 picture in a 640 x 800 area
    // gives min(0.625, 1.04) = 0.625 and is shown at 640 x 480.
    unitsPerPixel_ = std::min(room.x / source_->width(), room.y / source_->height());
    picture->texture = source_;
    picture->transform()->Place({0.5f, 0.5f},
                                {source_->width() * unitsPerPixel_, source_->height() * unitsPerPixel_});
    picture->SetVerticesDirty();
    // Forgets the finger distance of an earlier picture, which would otherwise scale the new frame
    // on the first pinch.
    previousPinch_ = -1;
    if (GameObject* r = root.get()) r->SetActive(true);
    ShowFrame();
}

bool TileEditorCropPanel::isOpen() const {
    return (frame_.has_value() || working_) && root && root->activeSelf();
}

// Has to follow each change of frame_, since the outline and veils keep their own positions and do
// not track it.
void TileEditorCropPanel::ShowFrame() {
    RectTransform* rt = frameRect.get();
    if (!rt || !frame_) return;
    const Rect f = frame_->frame();
    // Frame in picture pixels (origin bottom-left) onto the picture's rectangle.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {f.x * unitsPerPixel_, f.y * unitsPerPixel_};
    rt->sizeDelta = {f.width * unitsPerPixel_, f.height * unitsPerPixel_};
    const float w = static_cast<float>(frame_->imageWidth()), h = static_cast<float>(frame_->imageHeight());
    // The side strips take the full height and the other two only the frame's width, so no corner
    // is darkened twice. For a 1024 x 768 picture with a 512 x 768 frame at x 256, the sides are
    // 256 wide each, and the strips below and above have no height.
    const Rect strips[4] = {{0, 0, f.x, h},
                            {f.xMax(), 0, w - f.xMax(), h},
                            {f.x, 0, f.width, f.y},
                            {f.x, f.yMax(), f.width, h - f.yMax()}};
    for (int i = 0; i < 4; ++i) {
        RectTransform* veil = veils[i].get();
        if (!veil) continue;
        veil->anchorMin = veil->anchorMax = veil->pivot = {0, 0};
        veil->anchoredPosition = {strips[i].x * unitsPerPixel_, strips[i].y * unitsPerPixel_};
        veil->sizeDelta = {strips[i].width * unitsPerPixel_, strips[i].height * unitsPerPixel_};
    }
}

void TileEditorCropPanel::ScaleFrame(float factor) {
    if (!frame_) return;
    frame_->Scale(factor);
    ShowFrame();
}

// Dividing by the canvas scale turns screen pixels into canvas units, and by unitsPerPixel_ into
// picture pixels. With scale 2 and 0.625 units per pixel, a drag of 100 screen pixels moves the
// frame by 100 / 1.25 = 80 picture pixels, so it keeps up with the finger.
void TileEditorCropPanel::DragFrame(Vector2 screenDelta) {
    // An area without size gives zero units per pixel, which must not reach the division below.
    if (!frame_ || unitsPerPixel_ <= 0) return;
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    frame_->Move(screenDelta / (scale * unitsPerPixel_));
    ShowFrame();
}

void TileEditorCropPanel::Update() {
    // While waiting, the label's alpha swings between 0.1 and 1, about once every 1.6 seconds, and
    // no scaling input is read.
    if (working_) {
        // A slow pulse says the picture is on its way.
        if (Text* w = working.get()) w->color.a = 0.55f + 0.45f * std::cos(Time::time() * 4.0f);
        return;
    }
    if (!frame_) return;
    if (const float notches = Input::mouseScrollDelta(); notches != 0)
        ScaleFrame(std::pow(kWheelStep, notches));
    const auto& touches = Input::touches();
    // Any other number of fingers ends the pinch, so the next one starts from its own distance
    // instead of jumping.
    if (touches.size() != 2) {
        previousPinch_ = -1;
        return;
    }
    const float d = Vector2::Distance(touches[0].position, touches[1].position);
    // The first frame of a pinch only stores the distance; later ones scale by the change since
    // the frame before, so 200 to 220 pixels gives 1.1.
    if (previousPinch_ > 0 && d > 0) ScaleFrame(d / previousPinch_);
    previousPinch_ = d;
}

// Clears all state without calling back, so Confirm and Cancel can each report their own outcome.
// Closing twice does no harm.
void TileEditorCropPanel::Close() {
    working_ = false;
    frame_.reset();
    source_.reset();
    if (RawImage* p = picture.get()) p->texture.reset();
    if (GameObject* r = root.get()) r->SetActive(false);
}

void TileEditorCropPanel::Confirm() {
    if (!frame_ || !source_) return;
    // The tile has to be cut before Close, which empties both source_ and frame_.
    std::shared_ptr<Texture2D> tile = TileEditorImageLoader::CropToTile(*source_, *frame_);
    // The callback is copied and runs after Close, so it finds the panel closed and may open it
    // again.
    auto done = onConfirm;
    Close();
    if (done) done(std::move(tile));
}

void TileEditorCropPanel::Cancel() {
    // Read before Close clears both values. Cancelling a panel that is already closed therefore
    // calls nothing.
    const bool wasOpen = frame_.has_value() || working_;
    auto done = onCancel;
    Close();
    if (wasOpen && done) done();
}

TileEditorCropPanel* TileEditorCropPanel::Build(GameObject* parent) {
    using namespace TileEditorStyle;
    Image* cover = LobbyStyle::AddImage(parent, "CropPanel", "UI/white4", {0.03f, 0.02f, 0.08f, 0.94f});
    cover->raycastTarget = true;  // nothing under the crop step takes presses
    cover->transform()->StretchToParent();
    GameObject* rootObject = cover->gameObject();

    Text* title = LobbyStyle::AddText(rootObject, "Title", 44, TextAnchor::MiddleCenter, true);
    TileEditorStyle::SetLocalized(title, "Tile_Editor_Crop_Title");
    title->transform()->Place({0.5f, 1}, {640, 70}, {0, -90});
    Text* hint = LobbyStyle::AddText(rootObject, "Hint", 26, TextAnchor::MiddleCenter, false, kLavender);
    TileEditorStyle::SetLocalized(hint, "Tile_Editor_Crop_Hint");
    hint->transform()->Place({0.5f, 1}, {640, 44}, {0, -148});

    // The picture's area takes the height between the hint and the buttons, so a screen shortened by
    // the banner advert shortens the area rather than pushing it over them.
    Image* areaImage = LobbyStyle::AddImage(rootObject, "Area", "UI/white4", kInset);
    RectTransform* areaRt = areaImage->transform();
    areaRt->anchorMin = {0.5f, 0};
    areaRt->anchorMax = {0.5f, 1};
    areaRt->pivot = {0.5f, 0.5f};
    // The area is 640 wide and leaves 270 units free below and 190 above: under a parent 1280 high
    // it is 820 high.
    areaRt->SetOffsetMin({-320, 270});
    areaRt->SetOffsetMax({320, -190});
    GameObject* pictureObject = GameObject::Create("Picture", areaImage->gameObject());
    RawImage* pictureImage = pictureObject->AddComponent<RawImage>();
    TileEditorCropPanel* panel = pictureObject->AddComponent<TileEditorCropPanel>();
    // Veils and outline are children of the picture, so ShowFrame can place them from its
    // bottom-left corner.
    for (auto& veil : panel->veils)
        veil = LobbyStyle::AddImage(pictureObject, "Veil", "UI/white4", {0, 0, 0, 0.55f})->transform();
    Image* outline = LobbyStyle::AddImage(pictureObject, "Frame", "UI/editor_frame");
    panel->root = rootObject;
    panel->area = areaImage->transform();
    panel->picture = pictureImage;
    panel->frameRect = outline->transform();
    // Beside the picture (which is hidden while it is decoded), so it shows on its own.
    Text* working =
        LobbyStyle::AddText(areaImage->gameObject(), "Working", 34, TextAnchor::MiddleCenter, false);
    TileEditorStyle::SetLocalized(working, "Tile_Editor_Image_Loading");
    working->transform()->Place({0.5f, 0.5f}, {600, 60});
    working->gameObject()->SetActive(false);
    panel->working = working;

    // The button callbacks hold a plain pointer to the panel, which is valid as long as both stay
    // under the same root object. Smaller uses the reciprocal of Larger's factor, so the two
    // factors cancel out.
    AddIconButton(rootObject, "Smaller", "UI/editor_zoom_out", "UI/button_violet", {0.5f, 0}, {-250, 190}, 96,
                  [panel] { panel->ScaleFrame(1 / kButtonStep); });
    AddIconButton(rootObject, "Larger", "UI/editor_zoom_in", "UI/button_violet", {0.5f, 0}, {-140, 190}, 96,
                  [panel] { panel->ScaleFrame(kButtonStep); });
    AddTextButton(rootObject, "Cancel", "UI/button_violet", TileEditorStyle::Localized("Tile_Editor_Cancel"),
                  {0.5f, 0}, {-150, 80}, {260, 96}, [panel] { panel->Cancel(); });
    AddTextButton(rootObject, "Confirm", "UI/button_pink",
                  TileEditorStyle::Localized("Tile_Editor_Crop_Confirm"), {0.5f, 0}, {150, 80}, {260, 96},
                  [panel] { panel->Confirm(); });
    rootObject->SetActive(false);
    return panel;
}
