#include "tiles/CustomizeTile.h"

#include <cmath>

#include "data/GameSetting.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Toggle.h"
#include "progression/CustomTileCustomizeData.h"
#include "tiles/ColorPicker.h"
#include "tiles/TileEditorPhotoImport.h"

namespace {
// Moves `from` towards `to` by at most `step` along the straight line, landing exactly on `to`.
Vector2 StepTowards(Vector2 from, Vector2 to, float step) {
    const Vector2 d = to - from;
    const float length = d.Magnitude();
    if (length <= step || length == 0) return to;
    return from + d / length * step;
}
}  // namespace

void CustomizeTile::Awake() {
    if (!RT) RT = transform();
    if (!tileImage) tileImage = GetComponent<RawImage>();
    ShowCanvas();
}

void CustomizeTile::ShowCanvas() {
    if (RawImage* image = tileImage.get()) {
        image->texture = canvas_.GetTexture();
        image->SetVerticesDirty();
    }
}

void CustomizeTile::SetCustomizeData(CustomTileCustomizeData& customData) {
    canvas_.ClearHistory();
    if (const auto picture = customData.GetTexture()) SetTexture(*picture);
}

void CustomizeTile::SetTexture(const Texture2D& texture) {
    canvas_.SetTexture(texture);
    ShowCanvas();
}

void CustomizeTile::ChangeModeToDrawing(bool isOn) {
    if (isOn) drawingMode = DrawingMode::Drawing;
}
void CustomizeTile::ChangeModeToColorPicking(bool isOn) {
    if (isOn) drawingMode = DrawingMode::Color_Picking;
}
void CustomizeTile::ChangeModeToErase(bool isOn) {
    if (isOn) drawingMode = DrawingMode::Erasing;
}

void CustomizeTile::Undo() {
    canvas_.Undo();
}
void CustomizeTile::Redo() {
    canvas_.Redo();
}

void CustomizeTile::ImportPicture(std::shared_ptr<Texture2D> picture) {
    if (!picture) return;
    canvas_.Snapshot();
    canvas_.AdoptTexture(std::move(picture));
    ShowCanvas();
    eventDrawEnd.Invoke();
}

void CustomizeTile::TakePhoto() {
    if (TileEditorPhotoImport* import = photoImport.get()) import->PickPicture();
}

void CustomizeTile::LoadFromGallery() {
    if (TileEditorPhotoImport* import = photoImport.get()) import->PickPicture();
}

GeneralShare::Result CustomizeTile::ShareTileImage() {
    return GeneralShare::ShareImageWithText("", "", *canvas_.GetTexture());
}

void CustomizeTile::OnPointerDown(PointerEventData& eventData) {
    camera_ = eventData.pressEventCamera;
    touching = true;
    eventDrawStart.Invoke();
    // The stroke starts where the press landed, even when the pointer has moved on (or been
    // released) before the next frame's update reads it.
    StrokeTo(eventData.position);
}

void CustomizeTile::OnPointerUp(PointerEventData& eventData) {
    // And it reaches the release point, so a whole gesture within one frame is still a line.
    if (touching && Input::touchCount() < 2) StrokeTo(eventData.position);
    touching = false;
    preCurserPos = {-1, -1};
    canvas_.RecordEnd();
    eventDrawEnd.Invoke();
}

void CustomizeTile::Update() {
    HandleShortcuts();
    // A second finger belongs to the zoom panel: painting stops until the next press on the canvas.
    if (Input::touchCount() >= 2) {
        touching = false;
        return;
    }
    if (!touching) return;
    StrokeTo(Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition());
}

void CustomizeTile::HandleShortcuts() {
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (!ctrl || touching) return;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (Input::GetKeyDown(KeyFromChar('z'))) {
        if (shift)
            Redo();
        else
            Undo();
    } else if (Input::GetKeyDown(KeyFromChar('y'))) {
        Redo();
    }
}

void CustomizeTile::StrokeTo(Vector2 screenPos) {
    RectTransform* rt = RT.get();
    if (!rt) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPos, camera_, local)) return;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // Clamped below 1 so that a touch on the far edge lands on the last pixel, not past it.
    const float u = Mathf::Clamp((local.x - r.x) / r.width, 0, 0.99999f);
    const float v = Mathf::Clamp((local.y - r.y) / r.height, 0, 0.99999f);
    const Vector2 target{std::trunc(u * canvas_.width()), std::trunc(v * canvas_.height())};
    if (preCurserPos.x < 0) preCurserPos = target;
    const float step = static_cast<float>(canvas_.width()) / GameSetting::tileSize.x;
    do {
        preCurserPos = StepTowards(preCurserPos, target, step);
        ActAt(preCurserPos);
    } while (!(preCurserPos == target));
    // In Drawing mode this brings the picker to the colour as the canvas stores it.
    PickColor(target);
}

void CustomizeTile::ActAt(Vector2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    switch (drawingMode) {
        case DrawingMode::Drawing: {
            ColorPicker* picker = colorPicker.get();
            canvas_.Paint(x, y, picker ? picker->GetSelectedColor() : Color(1, 0.01f, 0.01f, 1));
            break;
        }
        case DrawingMode::Color_Picking:
            PickColor(p);
            break;
        case DrawingMode::Erasing:
            canvas_.Paint(x, y, Color::clear());
            break;
    }
}

void CustomizeTile::PickColor(Vector2 p) {
    const Color c = canvas_.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    if (c.a <= 0.1f) return;
    if (ColorPicker* picker = colorPicker.get()) picker->ChaseColorPick(c);
    drawingMode = DrawingMode::Drawing;
    if (Toggle* toggle = toggleColorPick.get()) toggle->SetIsOn(true);
}
