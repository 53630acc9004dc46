/*
 * Chooses whether the canvas scale follows screen width or height, and converts pixels to canvas
 * units. Awake takes the reference resolution from the UI manager; SetResolution then runs at
 * once, on orientation events and whenever Update sees a new screen size.
 */
#include "ui/DynamicCanvasScaler.h"

#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

void DynamicCanvasScaler::Awake() {
    scaler = GetComponent<CanvasScaler>();
    RT = transform();
    UIManager* ui = UIManager::Instance();
    if (CanvasScaler* s = scaler.get()) s->SetReferenceResolution(ui->referenceResolution);
    if (isDynamicScale) {
        // The handler holds a Ref and looks it up on each call, so it does nothing once the scaler
        // is gone.
        Ref<DynamicCanvasScaler> self(this);
        handlerId_ = ui->eventOrientation.Add([self](int orientation) {
            if (DynamicCanvasScaler* s = self.get()) s->SetResolution(orientation);
        });
        SetResolution(0);
    }
}

void DynamicCanvasScaler::OnDestroy() {
    if (handlerId_ == 0) return;
    // The UI manager may be destroyed first at shutdown, and must not be created again just to
    // unsubscribe.
    if (UIManager* ui = UIManager::InstanceIfExists()) ui->eventOrientation.Remove(handlerId_);
    handlerId_ = 0;
}

void DynamicCanvasScaler::Update() {
    // A resize within one orientation raises no orientation event, yet changes the shape.
    if (isDynamicScale && (Screen::width() != lastWidth_ || Screen::height() != lastHeight_))
        SetResolution(0);
}

void DynamicCanvasScaler::SetResolution(int) {
    CanvasScaler* s = scaler.get();
    if (!s) return;
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    const Vector2 ref = s->referenceResolution;
    const float screenRatio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float refRatio = ref.y > 0 ? ref.x / ref.y : 0;
    // With a 720x1280 reference (0.5625), a 1536x2048 screen (0.75) matches the height and a
    // 1080x2400 one (0.45) the width.
    s->SetMatchWidthOrHeight(screenRatio > refRatio ? 1.0f : 0.0f);
}

Vector2 DynamicCanvasScaler::ScreenToCansvasPos(Vector2 p) const {
    const RectTransform* rt = RT.get();
    if (!rt) return {};
    // Units are square and the canvas is as tall as the screen (its width may be the portrait column).
    const float unitsPerPixel = rt->rect().height / static_cast<float>(Screen::height());
    return {p.x * unitsPerPixel, p.y * unitsPerPixel};
}
