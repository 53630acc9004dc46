/*
 * Turns a press on the colour wheel, a brightness value or a colour given from outside into one
 * selected colour. A press only sets a flag; while it stands, Update feeds the pointer position to
 * PickAt, which reads the texel there. PickAt and ChaseColorPick keep the full-brightness colour
 * in pixelBrightColor, and ChangeBrightness scales that stored colour, so dimming to black and
 * back loses no hue. MakeWheelTexture lays out its hues by the same angle and distance rule that
 * ChaseColorPick uses to place the cursor.
 */
#include "tiles/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/gfx/Texture2D.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "tiles/ColorUtils.h"
#include "ui/GradientUI.h"

// Fills in just the references that are still unset, so values assigned beforehand win.
void ColorPicker::Awake() {
    if (!pickerImage) pickerImage = GetComponent<RawImage>();
    if (RawImage* wheel = pickerImage.get()) {
        if (!pickerTexture) pickerTexture = wheel->texture;
        if (!mainPickerRT) mainPickerRT = wheel->transform();
    }
}

Color ColorPicker::GetSelectedColor() {
    selectedColor.a = 1;
    selectedColor.r = std::max(selectedColor.r, 0.01f);
    selectedColor.g = std::max(selectedColor.g, 0.01f);
    selectedColor.b = std::max(selectedColor.b, 0.01f);
    return selectedColor;
}

void ColorPicker::ShowPreview(Color color) {
    if (Image* preview = previewIamge.get()) preview->color = color;
}

void ColorPicker::SetRamp(Color bright) {
    if (GradientUI* ramp = brightnessSliderBackground.get())
        ramp->ChangeColor(Color32(0, 0, 0, 255), Color32::From(bright));
}

// The anchor is a fraction of the parent rectangle, so with a zero offset the cursor keeps its
// relative place when that rectangle is resized.
void ColorPicker::PlaceCursor(Vector2 anchor) {
    if (RectTransform* c = curser.get()) {
        c->anchorMin = c->anchorMax = anchor;
        c->anchoredPosition = {0, 0};
    }
}

void ColorPicker::OnPointerDown(PointerEventData& eventData) {
    picking = true;
    camera_ = eventData.pressEventCamera;
}

void ColorPicker::OnPointerUp(PointerEventData&) {
    picking = false;
}

void ColorPicker::Update() {
    if (!picking) return;
    PickAt(Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition());
}

void ColorPicker::PickAt(Vector2 screenPos) {
    RectTransform* rt = mainPickerRT.get();
    Texture2D* wheel = pickerTexture.get();
    if (!rt || !wheel || wheel->width() <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPos, camera_, local)) return;
    const Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    // From the rectangle's own corner, whatever its pivot.
    const float u = Mathf::Clamp01((local.x - r.x) / r.width);
    const float v = Mathf::Clamp01((local.y - r.y) / r.height);
    // u = 1 lands on the edge texel: reads clamp to the texture.
    const Color texel =
        wheel->GetPixel(static_cast<int>(u * wheel->width()), static_cast<int>(v * wheel->height()));
    // Texels outside the circle are transparent, so a drag through the corners keeps the last
    // colour and cursor position.
    if (texel.a < 0.1f) return;
    pixelBrightColor = texel;
    SetRamp(pixelBrightColor);
    // A texel of (1, 0.5, 0) with the slider at 0.5 selects (0.5, 0.25, 0). A missing slider
    // counts as full brightness.
    const float s = brightnessSlider ? brightnessSlider->value() : 1.0f;
    const Color t{texel.r * s, texel.g * s, texel.b * s, texel.a * s};
    PlaceCursor({u, v});
    selectedColor = {t.r, t.g, t.b, 1};
    ShowPreview(selectedColor);
}

void ColorPicker::ChangeBrightness(float value) {
    if (RawImage* wheel = pickerImage.get()) wheel->color = {value, value, value, 1};
    selectedColor = pixelBrightColor * Color(value, value, value, 1);
    ShowPreview(selectedColor);
}

void ColorPicker::ChaseColorPick(Color color) {
    selectedColor = color;
    ShowPreview(color);
    const float b = ColorUtils::GetBrightness(color);
    // Black has no hue: its ramp runs to white, so raising the slider from it gives greys.
    pixelBrightColor = b > 0 ? ColorUtils::Divide(color, b) : Color::white();
    SetRamp(pixelBrightColor);
    // Pure green has distance 1 and angle 120, which puts the anchor at about (0.93, 0.25). Sine
    // drives x and cosine drives y, so angles run clockwise from the top.
    const float d = GetColorDistance(color);
    const float theta = GetColorAngle(color) * 0.017453292f;
    PlaceCursor({0.5f + 0.5f * d * std::sin(theta), 0.5f + 0.5f * d * std::cos(theta)});
    // When the value moves, this method makes no call of its own and counts on the slider's change
    // report reaching ChangeBrightness.
    if (Slider* slider = brightnessSlider.get()) {
        const float before = slider->value();
        slider->SetValue(b);
        // The slider only reports a change; an unchanged value must still tint the wheel and set the colour.
        if (slider->value() == before) ChangeBrightness(slider->value());
    } else {
        ChangeBrightness(b);
    }
}

float ColorPicker::GetColorDistance(Color color) const {
    return ColorUtils::GetColorDistance(color);
}

float ColorPicker::GetColorAngle(Color color) const {
    return ColorUtils::GetColorAngle(color);
}

std::shared_ptr<Texture2D> ColorPicker::MakeWheelTexture(int size) {
    auto wheel = Texture2D::Create(size, size, TextureFormat::ARGB32);
    const float half = size / 2.0f;
    // The rim's texels are kept whole, so a cursor placed on the rim still reads the rim colour.
    const float edge = 1 + 1.5f / half;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float s = std::sqrt(dx * dx + dy * dy);
            if (s > edge) continue;
            // Clockwise from the top, by the same rule that places the cursor for a colour.
            float angle = std::atan2(dx, dy) * Mathf::Rad2Deg;
            if (angle < 0) angle += 360;
            wheel->SetPixel(x, y, ColorUtils::GetColorAt(angle, std::min(s, 1.0f)));
        }
    }
    wheel->filterMode = FilterMode::Bilinear;
    wheel->Apply();
    return wheel;
}
