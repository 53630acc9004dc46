#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

class Camera;
class GradientUI;
class Image;
class RawImage;
class RectTransform;
class Slider;
class Texture2D;

// A hue-and-saturation wheel picked by touch with a brightness slider under it. It holds the colour
// the tile editor paints with, and follows colours the editor picks off the canvas. The component sits
// on the wheel's object, which takes the presses.
class ColorPicker : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Color selectedColor{1, 0, 0, 1};
    bool picking = false;
    std::shared_ptr<Texture2D> pickerTexture;
    Ref<RectTransform> mainPickerRT;
    Color pixelBrightColor{1, 0, 0, 1};
    Ref<RectTransform> curser;
    Ref<RawImage> pickerImage;
    Ref<Image> previewIamge;
    Ref<Slider> brightnessSlider;
    Ref<GradientUI> brightnessSliderBackground;

    // The colour to paint with: always opaque, no channel below 0.01.
    Color GetSelectedColor();
    void ChangeBrightness(float value);
    // Places cursor and slider on a colour picked elsewhere and makes it the selected colour.
    void ChaseColorPick(Color color);
    float GetColorDistance(Color color) const;
    float GetColorAngle(Color color) const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Awake() override;
    void Update() override;

    // The wheel texture the picker expects: hue clockwise from red at the top, saturation from the
    // centre to the rim, fully bright, transparent outside the circle.
    static std::shared_ptr<Texture2D> MakeWheelTexture(int size);

private:
    void ShowPreview(Color color);
    void SetRamp(Color bright);
    void PlaceCursor(Vector2 anchor);
    void PickAt(Vector2 screenPos);

    const Camera* camera_ = nullptr;
};
